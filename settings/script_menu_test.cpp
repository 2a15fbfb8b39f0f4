/*
 * Tests LoadScriptMenu through a fixture that writes menu text into a temporary folder and loads
 * it into a unique_ptr holder, keeping the error text. The cases cover the default file written
 * when none exists, trimming and bounding of fields, bad lines that empty the holder, and a null
 * holder or unreadable path.
 */
#include "settings/script_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "settings/settings_test_folder.h"

namespace kv {
namespace {

using testing_support::SettingsTestFolder;

class ScriptMenuTest : public ::testing::Test {
  protected:
    // The file is always written before loading, under a name other than menu_tcl_tk.ini, so the
    // default menu is never created through this helper.
    bool Load(const std::string& content) {
        folder_.Write("menu.ini", content);
        return LoadScriptMenu(&holder_, folder_.Path("menu.ini").c_str(), &error_);
    }
    std::u16string Error() const { return std::u16string(error_.View()); }

    SettingsTestFolder folder_;
    std::unique_ptr<TclMenuList> holder_;
    TextString error_;
};

TEST_F(ScriptMenuTest, MissingFileGetsTheDefaultMenuWhichIsThenRead) {
    const std::u16string path = folder_.Path("private/menu_tcl_tk.ini");
    // No file exists yet, so the default text is written and then read back: four entries, the
    // last at position 3, so its command id is 40073 + 3 = 40076.
    ASSERT_TRUE(LoadScriptMenu(&holder_, path.c_str()));
    EXPECT_EQ(folder_.Read("private/menu_tcl_tk.ini"),
              "#menu position; filename; menu txt; TCL or TK\r\n"
              "0; interpre.tcl;Interpr\xC3\xA9ter une carte du ciel...; TCL\r\n"
              "1; yogas.tcl;Recherche des yogas dans une carte du ciel...; TCL\r\n"
              "2; rs.tcl;Interpr\xC3\xA9ter une r\xC3\xA9volution solaire...; TCL\r\n"
              "3; hindu_horoscope_tk.tcl;Dessiner carte hindoue...; TK\r\n");
    ASSERT_TRUE(holder_);
    ASSERT_EQ(holder_->GetCount(), 4);
    const TclMenuEntry& last = *holder_->GetAt(3);
    EXPECT_EQ(std::u16string(last.fileName), u"hindu_horoscope_tk.tcl");
    EXPECT_EQ(std::u16string(last.menuText), u"Dessiner carte hindoue...");
    EXPECT_EQ(last.position, 3);
    EXPECT_EQ(last.kind, ScriptKind::Tk);
    EXPECT_EQ(last.CommandId(), 40076);
    EXPECT_EQ(holder_->GetAt(0)->kind, ScriptKind::Tcl);

    // An existing file is never replaced by the default one.
    folder_.Write("private/menu_tcl_tk.ini", "# mine\r\n");
    ASSERT_TRUE(LoadScriptMenu(&holder_, path.c_str()));
    // A file holding only a comment still loads, as an empty list.
    EXPECT_EQ(holder_->GetCount(), 0);
    EXPECT_EQ(folder_.Read("private/menu_tcl_tk.ini"), "# mine\r\n");
}

TEST_F(ScriptMenuTest, LinesAreTrimmedSplitAndBounded) {
    const std::string longName(300, 'n');
    // Blank lines and leading blanks are skipped and a lone CR ends a line. "+4" reads as 4, the
    // name and text lose their outer blanks, and fields past the fourth are ignored. Empty fields
    // are allowed and the kind matches in any case. A 300-unit name is cut to 259 units, so its
    // ending zero fits in 260.
    ASSERT_TRUE(
        Load("\r\n\r\n  # comment\n"
             "  +4;  a b.tcl  ;  Texte \xC3\xA9t\xC3\xA9 ; tk ; ignored; more  \r"
             "0;;;TCL\n"
             "1;" +
             longName + ";x;Tcl"));
    ASSERT_EQ(holder_->GetCount(), 3);
    const TclMenuEntry& first = *holder_->GetAt(0);
    EXPECT_EQ(first.position, 4);
    EXPECT_EQ(std::u16string(first.fileName), u"a b.tcl");
    EXPECT_EQ(std::u16string(first.menuText), u"Texte été");
    EXPECT_EQ(first.kind, ScriptKind::Tk);
    EXPECT_EQ(std::u16string(holder_->GetAt(1)->fileName), u"");
    EXPECT_EQ(std::u16string(holder_->GetAt(2)->fileName).size(), 259u);
    EXPECT_EQ(holder_->GetAt(2)->kind, ScriptKind::Tcl);
}

TEST_F(ScriptMenuTest, AnInvalidLineGivesNoMenuAndSaysWhichLineAndWhy) {
    struct Case {
        std::string line;
        std::u16string because;
    };
    // Each bad line is the file's third, between two valid entries, so the error must name it and
    // the valid entry before it must not survive. A blank after the position, a trailing letter, a
    // lone sign or a value beyond int32 is not an integer. A missing kind field counts as a wrong
    // kind.
    const Case cases[] = {
        {"0 ; a.tcl; A; TCL", u"n'est pas un nombre entier"},
        {" 1x; a.tcl; A; TCL", u"n'est pas un nombre entier"},
        {"+; a.tcl; A; TCL", u"n'est pas un nombre entier"},
        {"99999999999; a.tcl; A; TCL", u"n'est pas un nombre entier"},
        // Positions make command ids: one outside 40073..40077 would take another command's.
        {"5; a.tcl; A; TCL", u"n'est pas comprise entre 0 et 4"},
        {"-1; a.tcl; A; TCL", u"n'est pas comprise entre 0 et 4"},
        {"5; evil.tcl; Quitter; TCL", u"n'est pas comprise entre 0 et 4"},
        {"1; a.tcl; A; PERL", u"TCL ou TK"},
        {"1; a.tcl; A", u"TCL ou TK"},
        {"1", u"TCL ou TK"},
    };
    for (const Case& c : cases) {
        // A fresh list goes in the holder each time, so the failed load is seen to empty it.
        holder_ = std::make_unique<TclMenuList>();
        EXPECT_FALSE(Load("# first\r\n0; ok.tcl; Ok; TCL\r\n" + c.line + "\r\n2; b.tcl; B; TK\r\n"))
            << c.line;
        EXPECT_FALSE(holder_) << c.line;
        EXPECT_NE(Error().find(u"ligne 3"), std::u16string::npos) << c.line;
        EXPECT_NE(Error().find(c.because), std::u16string::npos) << c.line;
    }
}

TEST_F(ScriptMenuTest, NullHolderOrUnreadableFileFails) {
    EXPECT_FALSE(LoadScriptMenu(nullptr, folder_.Path("x.ini").c_str()));
    holder_ = std::make_unique<TclMenuList>();
    // A folder cannot be read as a file and is no missing file: nothing is written.
    EXPECT_FALSE(LoadScriptMenu(&holder_, folder_.Path("private").c_str()));
    EXPECT_FALSE(holder_);
    // A path inside a folder that does not exist also gives false.
    EXPECT_FALSE(LoadScriptMenu(&holder_, folder_.Path("nofolder/menu.ini").c_str()));
}

}  // namespace
}  // namespace kv
