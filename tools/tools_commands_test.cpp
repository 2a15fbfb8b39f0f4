/*
 * Tests the frame's commands and the zone-file check without a window: the placement arithmetic,
 * the menu tables and their string-table hints, the about and not-yet-coded boxes, help requests,
 * and the checker of daylight-saving files. Each test builds its recording or scripted ports first
 * and then calls the commands. What the commands showed or asked is then read back from those
 * ports, in order. The zone-file tests write raw record files into a temporary folder and open
 * them for the checker.
 */
#include "tools/tools_commands.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/recording_help_port.h"
#include "platform/recording_message_port.h"
#include "platform/scripted_dialog_port.h"
#include "runtime/message_texts.h"
#include "settings/dst_correction.h"
#include "tools/dst_check.h"
#include "tools/tools_menu.h"
#include "util/code_page.h"
#include "util/testdata/run_tool.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using platform::MessageIcon;

// The owner handed to every command here; the box tests check that each box records it as its
// owner.
const platform::OwnerHandle kFrame(0x51);

TEST(ToolsFrame, PlacementFollowsTheScreenAndTheTaskBar) {
    struct Case {
        int width, height, taskBar;
        tools::FramePlacement expected;
    };
    // Worked example for the second case: left 1920 / 4 = 480, top 40, width 1920 / 2 = 960,
    // height (1080 - 40) * 2 / 3 = 693. The first case gives 1024 * 2 / 3 = 682, and the last
    // gives 1366 / 4 = 341 and 737 * 2 / 3 = 491.
    const Case cases[] = {
        {1280, 1024, 0, {320, 0, 640, 682}},
        {1920, 1080, 40, {480, 40, 960, 693}},
        {1920, 1080, 0, {480, 0, 960, 720}},
        {1366, 768, 31, {341, 31, 683, 491}},  // truncated towards zero
    };
    for (const Case& c : cases) {
        const tools::FramePlacement p = tools::PlaceFrame(c.width, c.height, c.taskBar);
        // The four fields are compared as one vector so a failure prints them together, with the
        // screen case streamed after it.
        EXPECT_EQ(std::vector<int>({p.left, p.top, p.width, p.height}),
                  std::vector<int>({c.expected.left, c.expected.top, c.expected.width,
                                    c.expected.height}))
            << c.width << "x" << c.height << " " << c.taskBar;
    }
}

TEST(ToolsFrame, MenuItemsComeInOrderWithTheirHints) {
    std::vector<int> commands;
    std::vector<std::u16string> popups;
    for (const tools::MenuPopup& popup : tools::ToolsMenu()) {
        popups.push_back(popup.title);
        for (const tools::MenuItem& item : popup.items) {
            commands.push_back(item.command);
            // Every item has the hint of its number.
            EXPECT_NE(std::u16string(LoadResString(item.command)), u"") << item.command;
        }
    }
    EXPECT_EQ(popups, (std::vector<std::u16string>{u"&Editer", u"&Trier", u"T&ransfert",
                                                    u"&Divers", u"&?"}));
    // The numbers follow the popups, not their values: in the fourth popup the rebuild command
    // 2125 and the uncoded 2126 come before 2123 and 2124, as kVarious lists them.
    EXPECT_EQ(commands, (std::vector<int>{2101, 2102, 2103, 2104, 2107, 2108, 2109, 2110, 2113,
                                          2114, 2115, 2116, 2117, 2118, 2119, 2122, 2125, 2126,
                                          2123, 2124, 2127, 2129, 2130}));
    EXPECT_EQ(std::u16string(LoadResString(tools::kCmNotYetCoded)),
              u"générer z??.txt et lonlat.txt depuis les fichiers binaires kelvora");
    EXPECT_EQ(std::u16string(LoadResString(tools::kCmAbout)), u"Version Outlis Kelvora");
}

TEST(ToolsFrame, AboutAndNotYetCodedBoxes) {
    // The build date is passed in the form the compiler writes, with the day padded by a space,
    // and it lands after the compilation label.
    EXPECT_EQ(tools::AboutText("Jan  5 2025"),
              u"KelvoraTools FR (Release) 2.4.9\nDernière compilation: Jan  5 2025\n"
              u"Unicode version\nOutils des fichiers de référence, de l'ayanamsa et des "
              u"équinoxes");
    // Boxes shown after this port is built are read back from it in order.
    platform::RecordingMessagePort boxes;
    tools::CmAbout(kFrame);
    tools::CmNotYetCoded(kFrame);
    const auto shown = boxes.Boxes();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].caption, u"KelvoraTools FR");
    EXPECT_EQ(shown[0].icon, MessageIcon::Information);
    // Only the first 54 characters are compared, 32 for the name line and 22 for the compilation
    // label, because the date that follows comes from the real build.
    EXPECT_EQ(shown[0].text.substr(0, 54),
              u"KelvoraTools FR (Release) 2.4.9\nDernière compilation: ");
    EXPECT_EQ(shown[0].owner, kFrame);
    EXPECT_EQ(shown[1].text, u"Pas encore codé.");
    EXPECT_EQ(shown[1].caption, u"A FAIRE");
    // The not-yet-coded box carries no icon, unlike the information box of the about text.
    EXPECT_EQ(shown[1].icon, MessageIcon::None);
}

TEST(ToolsFrame, HelpShowsTheBookOrTheSystemsError) {
    // This help port can show only the index topic; asking for any other makes the request fail,
    // which drives the error box below.
    platform::RecordingHelpPort help({u"html/aindex.htm"});
    platform::RecordingMessagePort boxes;
    tools::CmHelpContents(kFrame);
    // The index topic is shown, so no box appears.
    EXPECT_TRUE(boxes.Boxes().empty());
    tools::ShowToolsHelp(kFrame, tools::kHelpFileAndWindow, u"html/absent.htm");
    // Each request is recorded as book|topic, and the contents command uses the plain book,
    // without a window.
    EXPECT_EQ(help.Asked(), (std::vector<std::u16string>{
                                u"kelvoratools_fr.chm|html/aindex.htm",
                                u"kelvoratools_fr.chm>default_dlg|html/absent.htm"}));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    // The error box's caption names the whole book, window part included.
    EXPECT_EQ(boxes.Boxes()[0].caption, u"GetLastError: kelvoratools_fr.chm>default_dlg");
}

// Daylight-saving periods and their files.
DstCorrection Period(int startYear, int endYear, double hours) {
    // Each period starts and ends at midnight on the first of January of the given years, so equal
    // years give a period of no length.
    DstCorrection p;
    p.start = DateTime(startYear, 1, 1, 0, 0, 0);
    p.end = DateTime(endYear, 1, 1, 0, 0, 0);
    p.correction = AngleValue(hours, AngleUnit::Hours);
    return p;
}

fs::path WriteTable(const testing::TempFolder& folder, const std::string& name,
                    const std::vector<DstCorrection>& periods, const std::string& extra = "") {
    std::string bytes;
    // The records are written as the bytes of the structure in memory, so the file layout is that
    // of DstCorrection in this build; extra bytes after them leave a partial record.
    for (const DstCorrection& p : periods) bytes.append(reinterpret_cast<const char*>(&p), sizeof p);
    testing::WriteFileBytes(folder / name, bytes + extra);
    return folder / name;
}

TEST(DstCheck, PeriodsMustFollowEachOtherWithSensibleCorrections) {
    testing::TempFolder folder;
    DstCorrection gap = Period(1980, 1990, 1);
    // A second's fraction of a day is enough for the checker to see the two periods as not joined.
    gap.start = gap.start.AddDays(1.0 / 86400);  // one second after the previous end
    struct Case {
        std::vector<DstCorrection> periods;
        std::string extra;
        bool ok;
        long count;
        const char16_t* error;  // the box's text, none when null
        const char16_t* caption;
    };
    // The count is the number of records checked before a failure, and the caption numbers the
    // failing record from zero. In the gap case record 0 passes, so the count is 1 and the caption
    // says 1. A period whose end equals its start passes, corrections of 12 and -14 hours pass,
    // and 13 and -14.5 fail. The trailing byte makes the check fail with no box and no record
    // counted.
    const Case cases[] = {
        {{}, "", true, 0, nullptr, nullptr},
        {{Period(1900, 1970, 7777), Period(1970, 1980, -1), Period(1980, 1980, 12)},
         "", true, 3, nullptr, nullptr},
        {{Period(1970, 1980, -1), gap}, "", false, 1,
         u"Pas de correspondance entre la date de début et la date de fin",
         u"Erreur enregistrement numéro: 1"},
        {{Period(1970, 1980, 13)}, "", false, 0, u"Mauvais correction régime horaire",
         u"Erreur enregistrement numéro: 0"},
        // UTC+14 (Kiribati) and UTC+13 (Tonga) are legal times; nothing is 14 1/2 hours ahead.
        {{Period(1970, 1980, -13), Period(1980, 1990, -14)}, "", true, 2, nullptr, nullptr},
        {{Period(1970, 1980, -14.5)}, "", false, 0, u"Mauvais correction régime horaire",
         u"Erreur enregistrement numéro: 0"},
        {{Period(1980, 1970, 1)}, "", false, 0,
         u"La date de fin doit être après la date de début", u"Erreur enregistrement numéro: 0"},
        {{Period(1970, 1980, 1)}, "x", false, 0, nullptr, nullptr},  // 617 bytes
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n);
        const fs::path path = WriteTable(folder, "z" + std::to_string(n++) + ".kvr", c.periods, c.extra);
        platform::RecordingMessagePort boxes;
        std::FILE* file = std::fopen(path.c_str(), "rb");
        ASSERT_NE(file, nullptr);
        // Starts at -1 so each case shows that the checker wrote the count.
        long count = -1;
        EXPECT_EQ(CheckDstCorrectionFile(file, &count, true), c.ok);
        std::fclose(file);
        EXPECT_EQ(count, c.count);
        if (c.error == nullptr) {
            EXPECT_TRUE(boxes.Boxes().empty());
            continue;
        }
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        EXPECT_EQ(boxes.Boxes()[0].text, c.error);
        EXPECT_EQ(boxes.Boxes()[0].caption, c.caption);
        EXPECT_EQ(boxes.Boxes()[0].icon, MessageIcon::Error);
    }
    // A null file is refused even with no place for the count.
    EXPECT_FALSE(CheckDstCorrectionFile(nullptr, nullptr, true));
}

TEST(DstCheck, TheCommandChoosesAFileAndReportsTheCheck) {
    testing::TempFolder folder;
    const fs::path good = WriteTable(folder, "z1.kvr", {Period(1970, 1980, -1), Period(1980, 1990, -2)});
    const fs::path bad = WriteTable(folder, "z2.kvr", {}, "x");
    platform::ScriptedDialogPort dialogs;
    platform::RecordingMessagePort boxes;
    // With nothing queued, the scripted dialog answers as a cancel.
    tools::CmCheckZoneFile(kFrame);  // cancelled: nothing
    EXPECT_TRUE(boxes.Boxes().empty());
    ASSERT_EQ(dialogs.FileRequests().size(), 1u);
    EXPECT_EQ(dialogs.FileRequests()[0].title, u"Ckeck time zone file");
    // The file request starts on z1.kvr and demands an existing file.
    EXPECT_EQ(dialogs.FileRequests()[0].initialPath, u"z1.kvr");
    EXPECT_TRUE(dialogs.FileRequests()[0].mustExist);

    for (const fs::path& path : {good, bad, folder / "absent.kvr"}) {
        // One file, chosen with Ok, is queued for each call, so the three calls check the good
        // table, the file with a partial record and a file that does not exist.
        dialogs.QueueFile({platform::DialogStatus::Ok, {path.u16string()}, 1});
        tools::CmCheckZoneFile(kFrame);
    }
    const auto shown = boxes.Boxes();
    ASSERT_EQ(shown.size(), 3u);
    // A good file gives one information box with the number of records checked.
    EXPECT_EQ(shown[0].text, u"Le fichier semble Ok. 2 enregistrements vérifiés");
    EXPECT_EQ(shown[0].caption, u"OK");
    EXPECT_EQ(shown[0].icon, MessageIcon::Information);
    for (int i : {1, 2}) {
        EXPECT_EQ(shown[i].caption, u"Erreur durant le traitement du fichier");
        EXPECT_EQ(shown[i].icon, MessageIcon::Error);
        EXPECT_EQ(shown[i].owner, kFrame);
    }
    // A bad table and a missing file give the same error box, whose text is just the chosen path.
    EXPECT_EQ(shown[1].text, bad.u16string());
    EXPECT_EQ(shown[2].text, (folder / "absent.kvr").u16string());
}

}  // namespace
}  // namespace kv
