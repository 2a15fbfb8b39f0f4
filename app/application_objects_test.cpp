/*
 * Checks that start-up reports missing interpretation files and a missing colour-square library in
 * message boxes yet still fills every later slot. It also checks that Release empties the slots
 * and clears the process-wide chart store and thread table. Boxes are read back from the gui_test
 * message recorder.
 */
#include "app/application_objects.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/shell_test_folder.h"
#include "platform/wx/gui_test/gui_test.h"
#include "runtime/message_texts.h"
#include "runtime/thread_table.h"
#include "store/chart_store.h"

namespace kv {
namespace {

using testing_support::ShellTestFolder;

std::u16string Text(StringId id) {
    return LoadResString(id);
}

// Counts the recorded boxes whose caption matches exactly, so a repeated box counts twice.
int CountCaption(const std::vector<platform::MessageRequest>& boxes,
                 const std::u16string& caption) {
    int n = 0;
    for (const auto& box : boxes) n += box.caption == caption;
    return n;
}

// Files 2 and 3 of the interpretation list were removed since the list was made: one box for
// each, in list order, then the closing box; the missing colour-square library gives one box
// naming it. Start-up goes on to the end.
TEST(ApplicationStart, ReportsMissingFilesAndTheColourSquareLibraryAndGoesOn) {
    ShellTestFolder folder;
    ASSERT_TRUE(folder.Ready());
    {
        // This first application is destroyed at the end of the scope, running Release before the
        // files are removed and the second Start runs.
        ApplicationObjects first;
        first.Start(folder.ProgramFolder());
    }
    std::filesystem::remove(folder.Root() / ShellTestFolder::InterpretationFile(2));
    std::filesystem::remove(folder.Root() / ShellTestFolder::InterpretationFile(3));
    // Clears the first start's boxes so that only the second start's boxes are inspected.
    gui_test::Messages().Clear();

    ApplicationObjects app;
    app.Start(folder.ProgramFolder());

    const auto boxes = gui_test::Messages().Boxes();
    EXPECT_EQ(CountCaption(boxes, u"GetLastError: libtessil.so"), 1);
    EXPECT_FALSE(app.ColourSquareLoaded());
    ASSERT_GE(boxes.size(), 3u);
    // The interpretation check's boxes must be the last three recorded, so no later start-up step
    // may show a box in this folder.
    const auto* last = &boxes[boxes.size() - 3];
    EXPECT_EQ(last[0].caption, Text(kStrConfigFileNotFound));
    EXPECT_EQ(last[0].text, folder.Path(ShellTestFolder::InterpretationFile(2)));
    EXPECT_EQ(last[0].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(last[1].caption, Text(kStrConfigFileNotFound));
    EXPECT_EQ(last[1].text, folder.Path(ShellTestFolder::InterpretationFile(3)));
    EXPECT_EQ(last[2].caption, Text(kStrCheckConfiguration));
    EXPECT_EQ(last[2].text, Text(kStrInterpretationFilesError));

    // Slots loaded after the check are filled, which shows that start-up went on to the end.
    EXPECT_NE(app.OptionsHolder().get(), nullptr);
    EXPECT_EQ(GetApplicationChartStore(), app.Store());
    EXPECT_EQ(GetProcessThreadTable(), app.Threads());
    EXPECT_NE(app.RecentFiles(), nullptr);
    EXPECT_NE(app.AspectsHolder().get(), nullptr);
    EXPECT_NE(app.HinduAspectsHolder().get(), nullptr);
    EXPECT_NE(app.ScriptMenuHolder().get(), nullptr);
}

TEST(ApplicationStart, LoadsTheColourSquareLibraryFromTheProgramFolderAndReleasesAll) {
    ShellTestFolder folder;
    ASSERT_TRUE(folder.Ready());
    // Without this install the library is missing, as in the test above.
    folder.InstallColourSquareLibrary();
    ApplicationObjects app;
    app.Start(folder.ProgramFolder());
    EXPECT_TRUE(app.ColourSquareLoaded());
    EXPECT_EQ(CountCaption(gui_test::Messages().Boxes(), u"GetLastError: libtessil.so"), 0);
    EXPECT_EQ(CountCaption(gui_test::Messages().Boxes(), Text(kStrCheckConfiguration)), 0);

    app.Release();
    // Release nulls the slots and clears both process-wide registrations.
    EXPECT_EQ(app.OptionsHolder().get(), nullptr);
    EXPECT_EQ(GetApplicationChartStore(), nullptr);
    EXPECT_EQ(GetProcessThreadTable(), nullptr);
    EXPECT_EQ(app.RecentFiles(), nullptr);
}

}  // namespace
}  // namespace kv
