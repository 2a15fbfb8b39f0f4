// What the program writes does not depend on the locale: a chart file, the options file and
// the chart report in every output kind, computed and written under the French locale (its
// decimal comma included), are byte for byte those written under "C".

#include <gtest/gtest.h>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "app/child_test_fixture.h"
#include "reports/chart_report.h"
#include "reports/text_buffer.h"
#include "settings/options_file.h"
#include "settings/options_record.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using testing_support::ChildTest;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class ScopedLocale {
  public:
    explicit ScopedLocale(const char* name) : previous_(std::setlocale(LC_ALL, nullptr)) {
        ok_ = std::setlocale(LC_ALL, name) != nullptr;
    }
    ~ScopedLocale() { std::setlocale(LC_ALL, previous_.c_str()); }
    bool Ok() const { return ok_; }

  private:
    std::string previous_;
    bool ok_ = false;
};

class FrenchLocaleFilesTest : public ChildTest {
  protected:
    // Every file's bytes, by name, computed and written under the locale.
    std::map<std::string, std::string> WriteUnder(const char* locale) {
        std::map<std::string, std::string> files;
        ScopedLocale scoped(locale);
        EXPECT_TRUE(scoped.Ok()) << locale;
        EXPECT_STREQ(std::localeconv()->decimal_point, std::string(locale) == "C" ? "." : ",");
        OptionsRecord& options = *app->OptionsHolder().get();
        options.display.aspectRatio = 1.25f;
        const int index = AddChart(u"Lumière");
        HoroscopeRecord& chart = Store().GetEntry(index)->Chart();

        const fs::path chartFile = fs::path(folder.Root()) / "chart.xml";
        EXPECT_TRUE(chart.SaveToFile(TextString::FromUtf8(chartFile.string())));
        files["chart"] = ReadBytes(chartFile);
        EXPECT_TRUE(SaveOptionsFile({}, &options));
        files["options"] = ReadBytes(folder.OptionsFile());

        for (OutputKind kind : {OutputKind::Rtf, OutputKind::RtfForWord, OutputKind::Html,
                                OutputKind::DosText, OutputKind::UnixText, OutputKind::RtfTab}) {
            TextBuffer report;
            EXPECT_TRUE(CreeTxtCarteduCiel(&chart, app->OptionsHolder(), app->HinduAspectsHolder(),
                                           app->StarsHolder(), &report,
                                           platform::GetSystemValuesPort(), kind));
            files["report " + std::to_string(static_cast<int>(kind))] = Utf16ToUtf8(report.View());
        }
        return files;
    }
};

TEST_F(FrenchLocaleFilesTest, ChartOptionsAndReportsAreTheSameUnderFrenchAndC) {
    const std::map<std::string, std::string> c = WriteUnder("C");
    const std::map<std::string, std::string> french = WriteUnder("fr_FR.UTF-8");
    ASSERT_EQ(c.size(), french.size());
    for (const auto& [name, bytes] : c) {
        SCOPED_TRACE(name);
        EXPECT_GT(bytes.size(), 100u);
        EXPECT_EQ(french.at(name), bytes);
    }
    // Each file holds decimals, which a locale's comma would have changed.
    const std::regex decimal("[0-9]\\.[0-9]");
    for (const char* name : {"chart", "report 0", "report 2", "report 4"}) {
        EXPECT_TRUE(std::regex_search(c.at(name), decimal)) << name;
    }
}

}  // namespace
}  // namespace kv
