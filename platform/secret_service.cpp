/*
 * Stores and looks up the user's secrets in the desktop secret service through libsecret, and
 * checks over the session bus whether such a service is there at all. Each secret is one item of a
 * schema with a single string attribute, "name", so a name finds at most the items stored under
 * it. Answers needs an advertised session bus, and counts the service as present when its bus name
 * is owned or can be activated. Read and Write convert names and secrets to UTF-8 at the boundary
 * and hand every GError to a deleter, so no path leaks one.
 */
#include "platform/secret_service.h"

#include <libsecret/secret.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/utf.h"

namespace kv::platform::secret_service {
namespace {

// The well-known bus name that the Secret Service claims on the session bus.
constexpr char kServiceName[] = "org.freedesktop.secrets";
// Ends in a space, so the label shown in a keyring for the name "database" is this prefix followed
// by "database".
constexpr char kLabelPrefix[] = "Kelvora ";

// One schema object for the whole run: the function-local static is built once and every call
// passes the same pointer. The entry with a null name ends the attribute list.
const SecretSchema* Schema() {
    static const SecretSchema schema = {
        "fr.kelvora.Secret",
        SECRET_SCHEMA_NONE,
        {{"name", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    return &schema;
}

// Frees a GError when the owning Error leaves scope, so Read and Write release it on every return
// path.
struct ErrorFree {
    void operator()(GError* e) const { g_error_free(e); }
};
using Error = std::unique_ptr<GError, ErrorFree>;

// A boolean-returning bus method of the bus itself, with a short time-out.
bool BusSays(GDBusConnection* bus, const char* method, GVariant* parameters, const char* replyType,
             GVariant** reply) {
    // The error's detail is dropped: a caller only learns whether a reply of the requested type
    // came within 2000 ms. On success the caller owns *reply and must unref it.
    GError* error = nullptr;
    *reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", method,
        parameters, G_VARIANT_TYPE(replyType), G_DBUS_CALL_FLAGS_NONE, 2000, nullptr, &error);
    if (error != nullptr) g_error_free(error);
    return *reply != nullptr;
}

}  // namespace

// A failing bus call counts as "no service", never as an error.
bool Answers() {
    // Without an advertised bus, GIO would try to start one for an X display: a server, a
    // test run or a console has none to offer.
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address == nullptr || *address == '\0') return false;
    GError* error = nullptr;
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
    if (bus == nullptr) {
        if (error != nullptr) g_error_free(error);
        return false;
    }
    bool answers = false;
    GVariant* reply = nullptr;
    // The floating parameter variant is consumed by the call.
    if (BusSays(bus, "NameHasOwner", g_variant_new("(s)", kServiceName), "(b)", &reply)) {
        gboolean owned = FALSE;
        g_variant_get(reply, "(b)", &owned);
        answers = owned != FALSE;
        g_variant_unref(reply);
    }
    // The activatable list is scanned only when no process owns the name yet.
    if (!answers && BusSays(bus, "ListActivatableNames", nullptr, "(as)", &reply)) {
        GVariantIter* names = nullptr;
        g_variant_get(reply, "(as)", &names);
        const gchar* name = nullptr;
        // "&s" borrows each string from the reply, so nothing is freed per name; the borrowed
        // strings stay valid until reply is unreffed below.
        while (!answers && g_variant_iter_next(names, "&s", &name))
            answers = std::strcmp(name, kServiceName) == 0;
        g_variant_iter_free(names);
        g_variant_unref(reply);
    }
    g_object_unref(bus);
    return answers;
}

// failed is set only when libsecret reports an error. A look-up that finds nothing gives failed
// false and no secret, so callers can tell "absent" from "service failed".
Lookup Read(std::u16string_view name) {
    const std::string key = ToUtf8(name);
    GError* raw = nullptr;
    gchar* secret =
        secret_password_lookup_sync(Schema(), nullptr, &raw, "name", key.c_str(), nullptr);
    const Error error(raw);
    Lookup lookup;
    if (error != nullptr) {
        lookup.failed = true;
    } else if (secret != nullptr) {
        lookup.secret = FromUtf8(secret);
    }
    if (secret != nullptr) secret_password_free(secret);  // wipes it
    return lookup;
}

// Clearing counts only the error and ignores the call's own result, so removing a secret that was
// never stored still returns true.
bool Write(std::u16string_view name, std::u16string_view secret) {
    const std::string key = ToUtf8(name);
    GError* raw = nullptr;
    if (secret.empty()) {
        secret_password_clear_sync(Schema(), nullptr, &raw, "name", key.c_str(), nullptr);
        const Error error(raw);
        return error == nullptr;
    }
    std::string text = ToUtf8(secret);
    const std::string label = kLabelPrefix + key;
    const gboolean stored =
        secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), text.c_str(),
                                   nullptr, &raw, "name", key.c_str(), nullptr);
    const Error error(raw);
    // The volatile writes cannot be dropped as dead stores, so the UTF-8 copy of the secret is
    // zeroed before text is destroyed.
    volatile char* p = text.data();
    for (size_t i = 0; i < text.size(); ++i) p[i] = 0;
    return stored != FALSE && error == nullptr;
}

}  // namespace kv::platform::secret_service
