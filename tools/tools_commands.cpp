/*
 * Holds the tools program's shared state: the main frame handle, the frame's feedback callbacks
 * and whether the HTML help library is loaded. The menu commands are built on that state. Each
 * feedback call does nothing when its callback is null, so code using Beep and BusyCursor also
 * runs without a frame. Loading the help library initialises it only once, and unloading
 * uninitialises it only while it is loaded.
 */
#include "tools/tools_commands.h"

#include <cstdio>

#include "platform/help_port.h"
#include "platform/message_port.h"
#include "runtime/message_texts.h"
#include "settings/file_dialogs.h"
#include "tools/dst_check.h"
#include "util/code_page.h"
#include "util/text_string.h"

namespace kv::tools {
namespace {

platform::OwnerHandle g_mainFrame;
FrameFeedback g_feedback;
bool g_helpLoaded = false;

// The build date as the compiler writes it ("Mmm dd yyyy"), at most 50 characters.
constexpr int kBuildDateUnits = 50;

}  // namespace

platform::OwnerHandle MainFrame() { return g_mainFrame; }
void SetMainFrame(platform::OwnerHandle frame) { g_mainFrame = frame; }

void SetFrameFeedback(const FrameFeedback& feedback) { g_feedback = feedback; }

void Beep() {
    if (g_feedback.beep != nullptr) g_feedback.beep();
}

BusyCursor::BusyCursor() {
    if (g_feedback.beginBusy != nullptr) g_feedback.beginBusy();
}

BusyCursor::~BusyCursor() {
    if (g_feedback.endBusy != nullptr) g_feedback.endBusy();
}

FramePlacement PlaceFrame(int screenWidth, int screenHeight, int taskBarHeight) {
    // With a 1600 by 900 screen and a 40-pixel task bar, this gives 400, 40, 800 and 573: a
    // quarter of the width in, the task bar height, half the width, and two thirds of the height
    // left after the task bar.
    return {screenWidth / 4, taskBarHeight, screenWidth / 2,
            (screenHeight - taskBarHeight) * 2 / 3};
}

bool LoadHtmlHelpLibrary() {
    if (g_helpLoaded) return true;
    // A zero result counts as failure; the error is shown under the library's file name and the
    // flag stays clear, so a later call tries again.
    if (CallHtmlHelp({}, nullptr, help_commands::kInitialize, 0) == 0) {
        ShowLastError(u"hhctrl.ocx");
        return false;
    }
    g_helpLoaded = true;
    return true;
}

bool UnloadHtmlHelpLibrary() {
    // Uninitialises only when loaded, so calling it twice, as OnExit and then the destructor do,
    // is harmless.
    if (g_helpLoaded) CallHtmlHelp({}, nullptr, help_commands::kUninitialize, 0);
    g_helpLoaded = false;
    return true;
}

void ShowToolsHelp(platform::OwnerHandle owner, const char16_t* book, const char16_t* topic) {
    if (CallHtmlHelp(owner, book, help_commands::kDisplayTopic,
                     reinterpret_cast<uintptr_t>(topic)) == 0)
        ShowLastError(book);
}

std::u16string AboutText(std::string_view buildDate) {
    std::u16string date = AnsiToUtf16(buildDate);
    // Keeps at most 50 units of the date.
    if (date.size() > kBuildDateUnits) date.resize(kBuildDateUnits);
    return std::u16string(kAboutCaption) + u" (Release) " + u"2.4.9" + u"\n" +
           u"Dernière compilation:" + u" " + date + u"\n" + u"Unicode version\n" +
           u"Outils des fichiers de référence, de l'ayanamsa et des équinoxes";
}

void CmCheckZoneFile(platform::OwnerHandle frame) {
    TextString path(u"z1.kvr");
    bool error = false;
    const FileDialogFlags flags = FileDialogFlags::kHideReadOnly | FileDialogFlags::kPathMustExist |
                                  FileDialogFlags::kFileMustExist;
    if (!OpenFileDialog(frame, TextString(u"Ckeck time zone file"), TextString(u"(*.*)|*.*|"),
                        flags, TextString(u""), path, &error))
        return;
    long count = 0;
    bool ok = false;
    // When the file cannot be opened, ok stays false and the error box is shown.
    if (std::FILE* file = std::fopen(path.ToUtf8().c_str(), "rb")) {
        // The checker fills count, which the success message shows.
        ok = CheckDstCorrectionFile(file, &count, true);
        std::fclose(file);
    }
    if (ok) {
        TextString text;
        text.Format(LoadResString(kStrZoneFileSeemsOk), count);
        platform::ShowMessage(frame, text.View(), u"OK", platform::MessageIcon::Information);
    } else {
        ShowBox(frame, path.View(), kStrFileProcessingError, platform::MessageIcon::Error);
    }
}

void CmNotYetCoded(platform::OwnerHandle frame) {
    ShowBox(frame, kStrNotYetCoded, kStrToDoCaption, platform::MessageIcon::None);
}

void CmHelpContents(platform::OwnerHandle frame) {
    ShowToolsHelp(frame, kHelpFile, kHelpIndexTopic);
}

void CmAbout(platform::OwnerHandle frame) {
    // __DATE__ is the date this file was compiled.
    platform::ShowMessage(frame, AboutText(__DATE__), kAboutCaption,
                          platform::MessageIcon::Information);
}

}  // namespace kv::tools
