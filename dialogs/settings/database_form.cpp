/*
 * Keeps a private copy of the database settings, taken from the live record when the form is made.
 * Fill reads that copy. Store updates the copy first and then the live record.
 * TestDatabaseConnection works from the typed fields alone and touches neither.
 */
#include "dialogs/settings/database_form.h"

#include "exchange/db_export.h"
#include "util/code_page.h"

namespace kv::dialogs {
namespace {

// Each text buffer holds 100 units, so texts are cut to 99 to leave room for the terminator.
constexpr int kTextUnits = 100;

std::u16string Read(const char16_t* field) {
    return FieldText(std::u16string_view(field), kTextUnits - 1);
}

}  // namespace

DatabaseForm::DatabaseForm(Shared<OptionsRecord> holder) : OptionForm(holder) {
    // With no live record the copy keeps its default values.
    if (const OptionsRecord* live = Live()) copy_.Assign(live->database);
}

DatabaseFields DatabaseForm::Fill() const {
    return {Read(copy_.dataSource), Read(copy_.login), Read(copy_.password),
            copy_.saveNewCharts != 0, copy_.hostInChartId != 0};
}

StoreResult DatabaseForm::Store(const DatabaseFields& f) {
    CopyBounded(copy_.dataSource, FieldText(f.dataSource, kTextUnits - 1).c_str(), kTextUnits);
    CopyBounded(copy_.login, FieldText(f.login, kTextUnits - 1).c_str(), kTextUnits);
    CopyBounded(copy_.password, FieldText(f.password, kTextUnits - 1).c_str(), kTextUnits);
    copy_.saveNewCharts = f.saveNewCharts ? 1 : 0;
    copy_.hostInChartId = f.hostInChartId ? 1 : 0;
    OptionsRecord* live = Live();
    // The private copy is already updated here, so a later Fill shows the typed values even though
    // the live record was not reached.
    if (live == nullptr) return StoreResult::RefusedSilently();
    live->database.Assign(copy_);
    return StoreResult::Stored();
}

bool TestDatabaseConnection(const DatabaseFields& f, platform::OwnerHandle owner) {
    const std::u16string dataSource = FieldText(f.dataSource, kTextUnits - 1);
    if (dataSource.empty()) return false;
    const std::u16string login = FieldText(f.login, kTextUnits - 1);
    const std::u16string password = FieldText(f.password, kTextUnits - 1);
    // The local strings last through the call, which keeps the c_str pointers valid.
    return TestDbConnection({dataSource.c_str(), login.c_str(), password.c_str()}, owner);
}

}  // namespace kv::dialogs
