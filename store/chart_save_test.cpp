/*
 * Drives chart saving and the save prompt through scripted file dialogs and message boxes. Each
 * test queues its answers first, then checks the requests and boxes produced. The fixture's chart,
 * Durand Élise, starts modified and without a path, and saved files are checked with xmllint and
 * by parsing them back. The cases cover dialog requests, cancelled dialogs, the overwrite
 * question, Save As, proposed names, write failures, and the charts AskSaveChart asks about.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/scripted_dialog_port.h"
#include "store/chart_store.h"
#include "store/store_test_support.h"
#include "util/disk_file.h"

namespace kv {
namespace {

namespace fs = std::filesystem;
using platform::ChartWindowKind;
using platform::DialogStatus;
using platform::FileDialogResult;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

const platform::OwnerHandle kOwner(0x51);
const platform::OwnerHandle kClient(0xC1);
constexpr char kIsoDate[] = "2000-01-01 12:00:00.00 GD";

class ChartSaveTest : public testing::StoreTest {
  protected:
    void SetUp() override {
        // This client handle owns the boxes and dialogs when no child window is active.
        store.SetClient(kClient);
        ASSERT_EQ(Add(u"Durand", 1, u"Élise"), 0);
    }
    ChartStoreEntry& Entry() { return *store.GetEntry(0); }
    std::u16string Horoscopes(const std::string& name = "") const {
        return settings.Path(name.empty() ? "horoscopes" : "horoscopes/" + name);
    }
    // Queues one file-dialog result; a path is added only when given, so Cancelled and Error
    // answers carry none.
    void Answer(DialogStatus status, const std::u16string& path = u"") {
        FileDialogResult r;
        r.status = status;
        if (!path.empty()) r.paths.push_back(path);
        dialogs.QueueFile(r);
    }
    // The file passes xmllint and reads back into the same chart.
    void ExpectSavedChart(const std::u16string& path) {
        const std::string file = TextString(path.c_str()).ToUtf8();
        // A zero exit status from xmllint means the file is well-formed XML. The file is then
        // parsed back and its XML compared with the entry's.
        EXPECT_EQ(std::system(("xmllint --noout '" + file + "'").c_str()), 0);
        TextString text;
        ASSERT_TRUE(DiskFile(TextString(path.c_str())).ReadAllText(text, true));
        auto reloaded = HoroscopeRecord::Create();
        ASSERT_TRUE(reloaded->ParseXml(text));
        EXPECT_EQ(ToStd(reloaded->ToXml()), ToStd(Entry().Chart().ToXml()));
    }

    platform::ScriptedDialogPort dialogs;
};

TEST_F(ChartSaveTest, AChartWithoutPathIsSavedWhereTheDialogSays) {
    Answer(DialogStatus::Ok, Horoscopes("elise"));
    // A chart without a path asks for a file, proposing surname_firstname.xml in the horoscopes
    // folder with overwrite confirmation.
    ASSERT_TRUE(Entry().Save(kOwner, false));

    const auto requests = dialogs.FileRequests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    EXPECT_EQ(r.kind, platform::FileDialogRequest::Kind::Save);
    EXPECT_EQ(r.owner, kOwner);
    EXPECT_EQ(ToStd(r.title), "Sauvegarder Durand As");
    EXPECT_EQ(ToStd(r.initialPath), "Durand_Élise.xml");
    EXPECT_EQ(r.initialFolder, Horoscopes());
    EXPECT_TRUE(r.confirmOverwrite);
    ASSERT_EQ(r.filters.size(), 1u);
    EXPECT_EQ(ToStd(r.filters[0].description), "(Kelvora horoscope file *.xml)");
    EXPECT_EQ(ToStd(r.filters[0].pattern), "*.xml");

    // ".xml" added; the path kept; the flag cleared.
    EXPECT_EQ(Entry().GetPath().View(), Horoscopes("elise.xml"));
    EXPECT_EQ(Entry().GetModified(), 0);
    ExpectSavedChart(Horoscopes("elise.xml"));
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(ChartSaveTest, ACancelledOrFailedDialogChangesNothing) {
    for (DialogStatus status : {DialogStatus::Cancelled, DialogStatus::Error}) {
        Answer(status);
        EXPECT_FALSE(Entry().Save(kOwner, false));
        EXPECT_TRUE(Entry().GetPath().IsEmpty());
        EXPECT_EQ(Entry().GetModified(), 1);
    }
    // Neither answer may leave a file in the horoscopes folder.
    EXPECT_TRUE(fs::is_empty(Horoscopes()));
}

TEST_F(ChartSaveTest, ASavedChartAsksBeforeOverwritingItsFile) {
    Answer(DialogStatus::Ok, Horoscopes("c.xml"));
    ASSERT_TRUE(Entry().Save(kOwner, false));
    Entry().SetModified(1);
    // The chart now has a path, so the next save skips the dialog. Since a file is there, it asks
    // with a Yes/No box whose caption carries the chart's name and date.
    settings.Write("horoscopes/c.xml", "kept");

    boxes.QueueAnswer(MessageAnswer::No);
    // No leaves both the file's bytes and the modified flag as they were.
    EXPECT_FALSE(Entry().Save(kOwner, false));
    EXPECT_EQ(settings.Read("horoscopes/c.xml"), "kept");
    EXPECT_EQ(Entry().GetModified(), 1);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    const auto box = boxes.Boxes()[0];
    EXPECT_EQ(box.owner, kOwner);
    EXPECT_EQ(box.text, Horoscopes("c.xml"));
    EXPECT_EQ(ToStd(box.caption), std::string("Sauvegarder Durand ") + kIsoDate + " As :");
    EXPECT_EQ(box.icon, MessageIcon::Question);
    EXPECT_EQ(box.buttons, MessageButtons::YesNo);

    boxes.QueueAnswer(MessageAnswer::Yes);
    EXPECT_TRUE(Entry().Save(kOwner, false));
    EXPECT_EQ(Entry().GetModified(), 0);
    ExpectSavedChart(Horoscopes("c.xml"));
    EXPECT_EQ(dialogs.FileRequests().size(), 1u);  // only the first save asked for a file
}

TEST_F(ChartSaveTest, SaveAsNamesTheCurrentFileAndStillProposesTheDefaultName) {
    // With a path set, Save As still opens the dialog: its title names the current file while the
    // proposal still comes from the chart's names.
    Entry().SetPath(TextString((Horoscopes("old.xml")).c_str()));
    Answer(DialogStatus::Cancelled);
    EXPECT_FALSE(Entry().Save(kOwner, true));
    ASSERT_EQ(dialogs.FileRequests().size(), 1u);
    EXPECT_EQ(ToStd(dialogs.FileRequests()[0].title), "Sauvegarder old.xml As");
    EXPECT_EQ(ToStd(dialogs.FileRequests()[0].initialPath), "Durand_Élise.xml");
    EXPECT_TRUE(boxes.Boxes().empty());
}

TEST_F(ChartSaveTest, ASlashInTheNamesNeverReachesTheProposedFileName) {
    ASSERT_EQ(Add(u"a/b", 1, u"c"), 1);
    Answer(DialogStatus::Cancelled);
    EXPECT_FALSE(store.GetEntry(1)->Save(kOwner, false));
    ASSERT_EQ(dialogs.FileRequests().size(), 1u);
    // The slash becomes a hyphen, so "a/b" and "c" give a-b_c.xml.
    EXPECT_EQ(ToStd(dialogs.FileRequests()[0].initialPath), "a-b_c.xml");
}

// A target that cannot be replaced, also by root: a folder of that name, or a chart file made
// read-only (0444), which keeps its bytes and bits.
TEST_F(ChartSaveTest, AFailedWriteIsReportedAndKeepsTheEntry) {
    fs::create_directories(settings.Root() / "horoscopes" / "folder.xml");
    settings.Write("horoscopes/kept.xml", "kept");
    const fs::path kept = settings.Root() / "horoscopes" / "kept.xml";
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(kept, readOnly);
    // Each target must fail with an error box, and the entry must neither take the path nor lose
    // its modified flag.
    for (const char* name : {"folder.xml", "kept.xml"}) {
        SCOPED_TRACE(name);
        boxes.Clear();
        Answer(DialogStatus::Ok, Horoscopes(name));
        EXPECT_FALSE(Entry().Save(kOwner, false));
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        const auto box = boxes.Boxes()[0];
        EXPECT_EQ(box.owner, kOwner);
        EXPECT_EQ(box.text, Horoscopes(name));
        EXPECT_EQ(ToStd(box.caption), "Impossible d'ouvrir le fichier:");
        EXPECT_EQ(box.icon, MessageIcon::Error);
        EXPECT_TRUE(Entry().GetPath().IsEmpty());
        EXPECT_EQ(Entry().GetModified(), 1);
    }
    EXPECT_EQ(settings.Read("horoscopes/kept.xml"), "kept");
    EXPECT_EQ(fs::status(kept).permissions(), readOnly);
    // Only the two targets remain in the folder, so a failed write leaves no other file.
    EXPECT_EQ(std::distance(fs::directory_iterator(settings.Root() / "horoscopes"),
                            fs::directory_iterator()),
              2);
}

TEST_F(ChartSaveTest, AskSaveChartPromptsOnlyForTheLastWindowOfAModifiedChart) {
    constexpr platform::WindowHandle kChild{7};
    store.AttachChartWindow(0, kChild, ChartWindowKind::Results);
    // Entry 0 is modified with one window, entry 1 is unmodified, entry 2 is modified with two
    // windows, and entry 3 is modified with none. Only entry 0's chart gets a box.
    ASSERT_EQ(Add(u"Saved", 0), 1);
    store.AttachChartWindow(1, kChild, ChartWindowKind::Wheel);
    ASSERT_EQ(Add(u"Twice", 1), 2);
    store.AttachChartWindow(2, kChild, ChartWindowKind::Results);
    store.AttachChartWindow(2, platform::WindowHandle{8}, ChartWindowKind::Wheel);
    ASSERT_EQ(Add(u"Hidden", 1), 3);

    // Non-zero arguments return true without any box.
    for (int quiet : {1, 2, 3}) EXPECT_TRUE(AskSaveChart(quiet)) << quiet;
    EXPECT_TRUE(boxes.Boxes().empty());

    struct Case {
        MessageAnswer answer;
        DialogStatus dialog;  // the save dialog's answer after Yes
        bool result;
        int modified;
    };
    // Cancel gives false, and No gives true with the flag cleared. Yes opens the save dialog,
    // whose cancellation also gives false and keeps the chart modified.
    const Case cases[] = {
        {MessageAnswer::Cancel, DialogStatus::Ok, false, 1},
        {MessageAnswer::No, DialogStatus::Ok, true, 0},
        {MessageAnswer::Yes, DialogStatus::Cancelled, false, 1},
        {MessageAnswer::Yes, DialogStatus::Ok, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        Entry().SetModified(1);
        boxes.Clear();
        boxes.QueueAnswer(c.answer);
        if (c.answer == MessageAnswer::Yes) Answer(c.dialog, Horoscopes("asked.xml"));
        EXPECT_EQ(AskSaveChart(0), c.result);
        EXPECT_EQ(Entry().GetModified(), c.modified);
        ASSERT_EQ(boxes.Boxes().size(), 1u);
        const auto box = boxes.Boxes()[0];
        EXPECT_EQ(box.owner, kClient);  // no active child
        EXPECT_EQ(ToStd(box.caption), "Sauvegarder une carte du ciel");
        EXPECT_EQ(ToStd(box.text),
                  std::string("Voulez-vous sauvegarder la carte: Durand ") + kIsoDate);
        EXPECT_EQ(box.icon, MessageIcon::Question);
        EXPECT_EQ(box.buttons, MessageButtons::YesNoCancel);
    }
    // Only the last case saved, so the chart took its path from that dialog.
    EXPECT_EQ(Entry().GetPath().View(), Horoscopes("asked.xml"));
    for (const auto& r : dialogs.FileRequests()) EXPECT_EQ(r.owner, kClient);
}

TEST_F(ChartSaveTest, TheSavePromptBelongsToTheActiveChild) {
    constexpr platform::WindowHandle kChild{9};
    store.AttachChartWindow(0, kChild, ChartWindowKind::Wheel);
    // The active child is entry 0's wheel, so the box belongs to that window's owner rather than
    // the client.
    windows.SetActiveChild({kChild, ChartWindowKind::Wheel, 0, -1});
    boxes.QueueAnswer(MessageAnswer::Cancel);
    EXPECT_FALSE(AskSaveChart(0));
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].owner, windows.OwnerOf(kChild));
}

}  // namespace
}  // namespace kv
