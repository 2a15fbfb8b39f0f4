#pragma once

// What the tools program's frame does without a window of its own: its place on the screen,
// the help book, the about box and the commands it handles itself. Boxes and dialogs go
// through the platform ports, owned by the frame.

#include <string>
#include <string_view>

#include "platform/owner_handle.h"

namespace kv::tools {

// The help book beside the program, and the book with the window its dialogs open in.
inline constexpr char16_t kHelpFile[] = u"kelvoratools_fr.chm";
inline constexpr char16_t kHelpFileAndWindow[] = u"kelvoratools_fr.chm>default_dlg";
inline constexpr char16_t kHelpIndexTopic[] = u"html/aindex.htm";
// The caption of the dialogs' error boxes: the program's name.
inline constexpr char16_t kProgramCaption[] = u"KelvoraTools";
inline constexpr char16_t kAboutCaption[] = u"KelvoraTools FR";

// The main window, owner of the boxes of the tools' workers; none until it exists.
platform::OwnerHandle MainFrame();
void SetMainFrame(platform::OwnerHandle frame);

// The frame's feedback during a command: the beep and the wait cursor. The window sets them;
// without it (tests, a build step) they do nothing.
struct FrameFeedback {
    void (*beep)() = nullptr;
    void (*beginBusy)() = nullptr;
    void (*endBusy)() = nullptr;
};
void SetFrameFeedback(const FrameFeedback& feedback);
void Beep();
// The wait cursor while it lives.
class BusyCursor {
  public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

struct FramePlacement {
    int left, top, width, height;
};
// A quarter of the screen's width from the left, just below a task bar at the top, half the
// screen wide and two thirds of the height the task bar leaves (integer arithmetic). The task
// bar's height is the screen's height less the work area's.
FramePlacement PlaceFrame(int screenWidth, int screenHeight, int taskBarHeight);

// The help library around the program's run: the help port's initialise and uninitialise.
// A failed initialise is shown with the system's error text; the program runs on.
bool LoadHtmlHelpLibrary();
bool UnloadHtmlHelpLibrary();
// A topic of a book (a help file, optionally with ">window"); a topic that cannot be shown
// gives the system's error text naming the book.
void ShowToolsHelp(platform::OwnerHandle owner, const char16_t* book, const char16_t* topic);

// The about text: name, release, version, build date (as the compiler writes it), and what
// the program is for.
std::u16string AboutText(std::string_view buildDate);

// The frame's own commands.
void CmCheckZoneFile(platform::OwnerHandle frame);
void CmNotYetCoded(platform::OwnerHandle frame);
void CmHelpContents(platform::OwnerHandle frame);
void CmAbout(platform::OwnerHandle frame);

}  // namespace kv::tools
