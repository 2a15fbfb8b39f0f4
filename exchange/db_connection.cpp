// Connecting, diagnostics and binding: the ODBC side of the database export.

#include <sql.h>
#include <sqlext.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>
#include <string_view>

#include "exchange/db_export.h"
#include "platform/message_port.h"

namespace kv {
namespace {

static_assert(sizeof(SQLWCHAR) == sizeof(char16_t), "wide ODBC functions take UTF-16");
static_assert(sizeof(SQLLEN) == sizeof(int64_t));
static_assert(sizeof(DbDate) == sizeof(SQL_DATE_STRUCT));
static_assert(sizeof(DbTime) == sizeof(SQL_TIME_STRUCT));
static_assert(sizeof(DbTimestamp) == sizeof(SQL_TIMESTAMP_STRUCT));
static_assert(offsetof(SQL_TIMESTAMP_STRUCT, fraction) == offsetof(DbTimestamp, fraction));

constexpr int kDiagnosticUnits = 1024;
constexpr char16_t kMask[] = u"********";

// ODBC's wide functions take non-const SQLWCHAR pointers; the static_assert above guarantees the
// two unit types have the same size, so the cast only drops const.
SQLWCHAR* Wide(const char16_t* text) {
    return reinterpret_cast<SQLWCHAR*>(const_cast<char16_t*>(text));
}

// A null text becomes an empty view, so callers can test, measure and append texts that may be
// null.
std::u16string_view ViewOf(const char16_t* text) {
    return text != nullptr ? std::u16string_view(text) : std::u16string_view();
}

// True for null, empty or all-blank text, because find_first_not_of on such a view finds nothing
// and returns npos.
bool IsBlank(const char16_t* text) {
    return ViewOf(text).find_first_not_of(u' ') == std::u16string_view::npos;
}

// The secret's every occurrence replaced, so that a driver echoing it shows nothing.
void MaskSecret(std::u16string& text, std::u16string_view secret) {
    // An empty secret would match at every position, so a login without a password leaves the text
    // untouched.
    if (secret.empty()) return;
    // The next search starts after the inserted mask, which is 8 units because std::size counts
    // the terminator. For example, secret "ab" in "xabyab" is replaced at 1, and the search
    // resumes at 9, where it finds the second "ab" at 10.
    for (size_t at = text.find(secret); at != std::u16string::npos;
         at = text.find(secret, at + std::size(kMask) - 1)) {
        text.replace(at, secret.size(), kMask);
    }
}

bool ShowDiagnostics(SQLRETURN result, SQLSMALLINT handleType, SQLHANDLE handle,
                     const DbDiagnosticContext& context, platform::OwnerHandle owner,
                     std::u16string_view secret) {
    // SQL_SUCCESS_WITH_INFO also counts as success here, so its records are never shown.
    if (SQL_SUCCEEDED(result)) return true;
    // Diagnostic records are numbered from 1. The loop ends when SQLGetDiagRecW stops succeeding,
    // normally with SQL_NO_DATA after the last record.
    for (SQLSMALLINT record = 1;; ++record) {
        // The SQLSTATE is five characters plus a terminator. It is fetched but does not go into
        // the shown text.
        SQLWCHAR state[6] = {};
        SQLINTEGER native = 0;
        SQLWCHAR message[kDiagnosticUnits] = {};
        SQLSMALLINT length = 0;
        // The buffer length is given in characters and the buffer is zeroed first, so a longer
        // driver message arrives cut off but still terminated.
        const SQLRETURN r = SQLGetDiagRecW(handleType, handle, record, state, &native, message,
                                           kDiagnosticUnits, &length);
        if (!SQL_SUCCEEDED(r)) break;
        std::u16string text = u"ERROR ";
        // The native error is converted to decimal in 8-bit text. Its digits and sign are ASCII,
        // so copying them unit by unit into UTF-16 is exact.
        const std::string number = std::to_string(native);
        text.append(number.begin(), number.end());
        text += u' ';
        text += reinterpret_cast<const char16_t*>(message);
        if (!IsBlank(context.table)) text.append(u" Table name = ").append(context.table);
        if (!IsBlank(context.field)) text.append(u" Kelvora field = ").append(context.field);
        if (!IsBlank(context.column)) {
            text.append(u" database field name = ").append(context.column);
        }
        if (!IsBlank(context.statement)) text.append(u"\n query = ").append(context.statement);
        // Masking runs after the context is appended, so the password is hidden even if it appears
        // in the statement or a name.
        MaskSecret(text, secret);
        platform::ShowMessage(owner, text, u"ERROR ", platform::MessageIcon::Warning);
    }
    return false;
}

// A connection-string value: between braces, "}" doubled, when it holds what would end or
// open a value; otherwise as it is (psqlODBC keeps the braces of a braced UID).
std::u16string ConnectionValue(std::u16string_view value) {
    // Only called with a non-empty value, because both callers test for that. For example, "bob"
    // goes as it is, "p;w" becomes "{p;w}" and "a}b" becomes "{a}}b}".
    const bool plain = value.find_first_of(u";{}=") == std::u16string_view::npos &&
                       value.front() != u' ' && value.back() != u' ';
    if (plain) return std::u16string(value);
    std::u16string out = u"{";
    for (char16_t c : value) {
        out += c;
        if (c == u'}') out += u'}';
    }
    out += u'}';
    return out;
}

// Overwrites a text that held a secret before it is freed.
struct WipedText {
    std::u16string text;
    ~WipedText() {
        // Writing through a volatile pointer keeps the zeroing stores from being dropped as dead
        // before the buffer is freed.
        volatile char16_t* p = text.data();
        for (size_t i = 0; i < text.size(); ++i) p[i] = 0;
    }
};

}  // namespace

DbConnection::~DbConnection() {
    if (connected_) {
        // With autocommit off, an open transaction would make SQLDisconnect fail, so the
        // transaction is rolled back first.
        SQLEndTran(SQL_HANDLE_DBC, connection_, SQL_ROLLBACK);
        SQLDisconnect(connection_);
    }
    // The connection handle is freed before the environment, because an environment cannot be
    // freed while it still owns connections.
    if (connection_ != nullptr) SQLFreeHandle(SQL_HANDLE_DBC, connection_);
    if (environment_ != nullptr) SQLFreeHandle(SQL_HANDLE_ENV, environment_);
}

bool ShowDbDiagnostics(int16_t result, int16_t handleType, void* handle,
                       const DbDiagnosticContext& context, platform::OwnerHandle owner) {
    return ShowDiagnostics(result, handleType, handle, context, owner, {});
}

bool DbConnect(const DbLogin& login, DbConnection& c, platform::OwnerHandle owner) {
    const char16_t* dsn = login.dataSource;
    const char16_t* user = login.user;
    const char16_t* password = login.password;
    const std::u16string_view secret = ViewOf(password);
    // Every step's diagnostics are masked with the password, since a driver may echo the
    // connection string back.
    auto check = [&](SQLRETURN r, SQLSMALLINT type, SQLHANDLE handle) {
        return ShowDiagnostics(r, type, handle, {}, owner, secret);
    };
    SQLHANDLE environment = SQL_NULL_HANDLE;
    if (!check(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment), SQL_HANDLE_ENV,
               SQL_NULL_HANDLE)) {
        return false;
    }
    // The handle is stored at once so that the DbConnection destructor frees it when a later step
    // returns false.
    c.environment_ = environment;
    if (!check(SQLSetEnvAttr(environment, SQL_ATTR_ODBC_VERSION,
                             reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0),
               SQL_HANDLE_ENV, environment)) {
        return false;
    }
    SQLHANDLE connection = SQL_NULL_HANDLE;
    if (!check(SQLAllocHandle(SQL_HANDLE_DBC, environment, &connection), SQL_HANDLE_ENV,
               environment)) {
        return false;
    }
    c.connection_ = connection;
    // A five-second login time-out is requested. Its result is not checked, because a driver may
    // not support it.
    SQLSetConnectAttrW(connection, SQL_ATTR_LOGIN_TIMEOUT, reinterpret_cast<SQLPOINTER>(5), 0);

    const std::u16string_view name = ViewOf(dsn);
    SQLRETURN r;
    if (name.find(u'=') != std::u16string_view::npos) {
        // WipedText zeroes this copy when it leaves scope, which is after SQLDriverConnectW
        // returns. For example, "DSN=x" with user "bob" becomes "DSN=x;UID=bob;".
        WipedText text{std::u16string(name)};
        if (!text.text.empty() && text.text.back() != u';') text.text += u';';
        if (!ViewOf(user).empty()) text.text += u"UID=" + ConnectionValue(ViewOf(user)) + u";";
        if (!secret.empty()) text.text += u"PWD=" + ConnectionValue(secret) + u";";
        r = SQLDriverConnectW(connection, nullptr, Wide(text.text.c_str()), SQL_NTS, nullptr, 0,
                              nullptr, SQL_DRIVER_NOPROMPT);
    } else {
        // Explicit lengths: with SQL_NTS the driver manager's conversion for a driver without
        // wide functions reads past the end of a short text.
        const std::u16string dsnText(name);
        const std::u16string userText(ViewOf(user));
        const WipedText passwordText{std::u16string(secret)};
        auto length = [](const std::u16string& text) {
            // The lengths are SQLSMALLINT, so a longer text is clamped to SHRT_MAX instead of
            // wrapping to a negative count.
            return static_cast<SQLSMALLINT>(std::min<size_t>(text.size(), SHRT_MAX));
        };
        r = SQLConnectW(connection, Wide(dsnText.c_str()), length(dsnText), Wide(userText.c_str()),
                        length(userText), Wide(passwordText.text.c_str()),
                        length(passwordText.text));
    }
    if (!check(r, SQL_HANDLE_DBC, connection)) return false;
    // This flag is set only after a successful connect, so the destructor disconnects only a live
    // connection.
    c.connected_ = true;

    // With autocommit off, every insert of an export stays in one transaction until an explicit
    // SQLEndTran.
    if (!check(
            SQLSetConnectAttrW(connection, SQL_ATTR_AUTOCOMMIT,
                               reinterpret_cast<SQLPOINTER>(SQL_AUTOCOMMIT_OFF), SQL_IS_UINTEGER),
            SQL_HANDLE_DBC, connection)) {
        return false;
    }
    SQLWCHAR quote[8] = {};
    SQLSMALLINT length = 0;
    // SQLGetInfoW takes this buffer size in bytes. A driver that does not quote identifiers
    // reports a blank, so the default '"' is kept in that case.
    if (SQL_SUCCEEDED(
            SQLGetInfoW(connection, SQL_IDENTIFIER_QUOTE_CHAR, quote, sizeof quote, &length)) &&
        quote[0] != 0 && quote[0] != u' ') {
        c.quote_ = static_cast<char16_t>(quote[0]);
    }
    return true;
}

bool TestDbConnection(const DbLogin& login, platform::OwnerHandle owner) {
    DbConnection connection;
    // The connection is a local, so its destructor rolls back, disconnects and frees both handles
    // as soon as the result is known.
    return DbConnect(login, connection, owner);
}

// Binding to the ODBC types, so it lives with the ODBC side.
bool DbValue::GetBinding(DbBinding* b) {
    DbValue& v = *this;
    *b = DbBinding();
    // The indicator points into this value. ODBC reads it when the statement executes, so the
    // value must stay in place until then.
    b->indicator = &v.indicator;
    auto setNull = [&](SQLSMALLINT cType, SQLSMALLINT sqlType, SQLULEN size) {
        b->cType = cType;
        b->sqlType = sqlType;
        b->columnSize = size;
        v.indicator = SQL_NULL_DATA;
    };
    auto set = [&](SQLSMALLINT cType, SQLSMALLINT sqlType, SQLULEN size, void* value,
                   SQLLEN length) {
        b->cType = cType;
        b->sqlType = sqlType;
        b->columnSize = size;
        b->value = value;
        b->bufferLength = length;
        v.indicator = length;
    };
    switch (v.kind) {
        case DbValueKind::Double:
            // NaN and infinities have no SQL form, so they are sent as NULL.
            if (!std::isfinite(v.number)) {
                setNull(SQL_C_DOUBLE, SQL_DOUBLE, 0);
            } else {
                set(SQL_C_DOUBLE, SQL_DOUBLE, 8, &v.number, 8);
            }
            return true;
        case DbValueKind::Float:
            if (!std::isfinite(v.single)) {
                setNull(SQL_C_FLOAT, SQL_FLOAT, 0);
            } else {
                set(SQL_C_FLOAT, SQL_FLOAT, 4, &v.single, 4);
            }
            return true;
        // Column sizes in characters of "yyyy-mm-dd", "hh:mm:ss", "yyyy-mm-dd hh:mm:ss".
        case DbValueKind::Date:
            if (v.undefinedDate) {
                setNull(SQL_C_TYPE_DATE, SQL_TYPE_DATE, 10);
            } else {
                set(SQL_C_TYPE_DATE, SQL_TYPE_DATE, 10, &v.date, sizeof v.date);
            }
            return true;
        case DbValueKind::Time:
            if (v.undefinedDate) {
                setNull(SQL_C_TYPE_TIME, SQL_TYPE_TIME, 8);
            } else {
                set(SQL_C_TYPE_TIME, SQL_TYPE_TIME, 8, &v.time, sizeof v.time);
            }
            return true;
        case DbValueKind::Timestamp:
            if (v.undefinedDate) {
                setNull(SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 19);
            } else {
                set(SQL_C_TYPE_TIMESTAMP, SQL_TYPE_TIMESTAMP, 19, &v.timestamp, sizeof v.timestamp);
            }
            return true;
        case DbValueKind::SmallInt:
            set(SQL_C_SSHORT, SQL_SMALLINT, 2, &v.smallInt, 2);
            return true;
        case DbValueKind::TinyInt:
            set(SQL_C_STINYINT, SQL_TINYINT, 1, &v.tinyInt, 1);
            return true;
        case DbValueKind::Text: {
            // A null text is bound as empty rather than NULL. Length and buffer are in UTF-16
            // units: "abc" gives column size 3 and a buffer length and indicator of 6. An empty
            // text still gets a column size of 1.
            if (v.text.IsNull()) v.text.Assign(u"");
            const SQLLEN units = v.text.GetLength();
            set(SQL_C_WCHAR, SQL_WCHAR, units > 0 ? units : 1,
                const_cast<char16_t*>(v.text.GetBuffer()), units * 2);
            return true;
        }
        default:
            // For any other kind, the binding is set to a CHAR NULL so its fields are defined, and
            // false is returned.
            setNull(SQL_C_CHAR, SQL_CHAR, 0);
            return false;
    }
}

TextString QuoteDbName(const TextString& name, char16_t quote) {
    TextString trimmed(name);
    if (trimmed.IsNull()) trimmed.Assign(u"");
    trimmed.Trim(u" ");
    const std::u16string_view view = trimmed.View();
    // The bare keyword AS is quoted in any case, because unquoted it would be read as part of the
    // syntax.
    const bool reserved = trimmed.EqualsNoCase(TextString(u"AS"));
    bool quoted = reserved;
    for (char16_t c : view) {
        if (c == u' ' || c == quote || c == u',' || c == u'(' || c == u')' || c == u';') {
            quoted = true;
        }
    }
    // A dotted name such as "s.t" contains no listed character, so it stays unquoted and the
    // driver reads it as a qualified name.
    if (!quoted) return trimmed;
    std::u16string out(1, quote);
    for (char16_t c : view) {
        out += c;
        // Each quote inside is doubled. For example, a"b with quote '"' becomes "a""b" wrapped in
        // two further quotes.
        if (c == quote) out += c;
    }
    out += quote;
    return TextString().Assign(std::u16string_view(out));
}

TextString DbInsertStatement(const DbTable& table, char16_t quote) {
    std::u16string columns = u" ( ";
    std::u16string markers = u" ( ";
    // The columns keep the mapping's pair order, and each gets one parameter marker, so bindings
    // must follow the same order. A table without pairs yields " ( )" in both lists.
    for (size_t i = 0; i < table.pairs.size(); ++i) {
        if (i > 0) {
            columns += u',';
            markers += u',';
        }
        columns += QuoteDbName(table.pairs[i].column, quote).View();
        markers += u" ? ";
    }
    columns += u')';
    markers += u')';
    std::u16string statement = u"insert into ";
    statement += QuoteDbName(table.name, quote).View();
    // The pieces join with two blanks before each parenthesis, giving the shape documented in the
    // header.
    statement += u" " + columns + u" values " + markers;
    return TextString().Assign(std::u16string_view(statement));
}

}  // namespace kv
