#pragma once

// The main window: the MDI client (a notebook) with the toolbar in its harbor and the status
// bar around it, the menu of the frame with the popup of the active child, the slots of the
// modeless dialogs, and the window layout kept in the options between runs. The frame serves
// the window-message port's requests for MDI children, decides whether the program may close,
// and stores its window rectangle and writes options.kvr when it closes.

#include <wx/aui/auibook.h>
#include <wx/frame.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialog_slots.h"
#include "app/toolbar.h"
#include "platform/wx/wx_window_message_port.h"
#include "settings/interpretation_files.h"
#include "util/shared.h"

namespace kv {

class ApplicationObjects;
class KelvoraStatusBar;
class MDIFPClient;
class TMDIKelvoraChild;
class TImprimante;
class TextString;
struct InterfaceSettings;

class MDIFPCadre : public wxFrame, public platform::WindowHost {
  public:
    // Builds the window at the stored rectangle with its menu, accelerators, toolbar and status
    // bar as the options lay them out, and the recent files in "&Fichier". Not shown yet.
    MDIFPCadre(const wxString& title, ApplicationObjects& app,
               platform::WxWindowMessagePort& windows);
    ~MDIFPCadre() override;

    // Once the window is shown: the check of the home place's time zone against the system's,
    // then the chart files among the command-line arguments after the program's name
    // (IsChartArgument), each opened in a results and a wheel window.
    void SetupWindow(const std::vector<std::u16string>& arguments = {});
    // Reads a chart file into the store and shows it in a results and a wheel window. A file
    // that cannot be read is reported by the store; nothing is opened then.
    void OpenChartByPath(const std::u16string& path);

    // False, after its box, while a worker thread runs, or when a child has unsaved work and the
    // user does not confirm quitting without saving.
    bool CanClose();

    // Puts the toolbar where the options say (or takes it away), then lays the frame out.
    void DockToolbar();
    // Makes the status bar again as the options say (none, at the top or at the bottom).
    void BuildStatusBar();
    // Both of the above: the bars as the options' six interface bytes say.
    void ApplyLayout();
    // Writes the toolbar's visibility and edge and the status bar's presence into the options
    // (when the toolbar is dropped, and before the interface dialog opens).
    void StoreToolbarState();
    // Writes the window rectangle into the options (when the frame closes); the bars' bytes are
    // left as the interface dialog or the last toolbar drop stored them.
    void StoreLayout();

    // Shows the popup of the active child (menu::k...Popup) after "&Fichier", in place of the
    // one shown before; 0 shows none.
    void MergeChildMenu(int popupId);
    int MergedChildMenu() const { return mergedPopup_; }
    void RemoveRecentFileItems();
    void AppendRecentFileItems();
    // Fills the submenu 40072 of "&Interprétation" with the script menu's entries, in list
    // order, under the title "Menu personnalisable..."; nothing without a script menu.
    void BuildScriptMenu();

    // The dispatcher: script entries, then recent files, then the fixed ids; the event then
    // goes on to wx's own handling.
    void EvCommand(wxCommandEvent& event);
    // The enabling rules; 115 and 117 are pressed when their option is set.
    void EvCommandEnable(wxUpdateUIEvent& event);

    // The file and chart commands. CmNewChart opens the new-chart dialog, starting from the
    // chart file when one is given (recompute); nothing while it is open.
    void CmNewChart(const TextString* chartFile);
    void CmRecomputeChart();
    void CmOpenCharts();
    void CmSave() { SaveActiveCharts(false); }
    void CmSaveAs() { SaveActiveCharts(true); }
    void CmChartForNow();
    void CmSuperposeNow();
    void CmPrinterSetup();
    void CmImportOldOptions();
    // The chart file the new-chart dialog starts from while its opener runs; null otherwise.
    const TextString* ChartFileToRecompute() const { return chartToRecompute_; }

    // The script commands. AskScriptFile: an open dialog of the frame for one existing script,
    // starting in the options' scripts folder, offering Tcl files, or with withTk all files,
    // Tcl files and Tk files; the chosen path, empty when none was chosen. CmRunTclScript
    // (40042) and CmRunTkScript (40100) ask for a file and run it.
    std::u16string AskScriptFile(const std::u16string& title, bool withTk);
    void CmRunTclScript();
    void CmRunTkScript();
    // Runs a script: a Tcl script to its end on the GUI thread (a request during a Tcl run is
    // ignored), a Tk script in its own process, served by a worker of the thread table, the
    // frame returning at once. Nothing without the application's chart store.
    void RunScript(const std::u16string& path, bool tk);
    // A runner set here takes every script run in place of the above (tests).
    using ScriptRunner = std::function<void(const std::u16string& path, bool tk)>;
    void SetScriptRunner(ScriptRunner runner) { scriptRunner_ = std::move(runner); }

    // The active page as a chart window; null when there is none or it is another page.
    TMDIKelvoraChild* ActiveKelvoraChild();
    // The application's printer (page set-up and printing).
    TImprimante& Printer();

    DialogSlots& Slots() { return slots_; }
    MDIFPClient* Client() { return client_; }
    ApplicationObjects& App() { return app_; }
    platform::WindowHandle Handle() const { return handle_; }
    platform::WxWindowMessagePort& Windows() { return windows_; }
    myharbor& Harbor() { return *harbor_; }
    myTDockableControlBar* Toolbar() { return toolbar_; }
    // Null when the options hide the status bar.
    KelvoraStatusBar* StatusBar() { return statusBar_; }

    // The window-message port's requests, served for the MDI children.
    std::vector<platform::WindowHandle> ChildWindows() override;
    platform::ActiveChild GetActiveChild() override;
    platform::WindowHandle OpenResultsWindow(int32_t chart) override;
    platform::WindowHandle OpenWheelWindow(int32_t internal, int32_t external) override;
    platform::WindowHandle OpenDirectionsWindow(
        std::shared_ptr<const PrimaryDirectionList> directions,
        const std::u16string& title) override;
    platform::WindowHandle OpenScriptResultWindow(const std::u16string& output) override;

  protected:
    void DoGiveHelp(const wxString& text, bool show) override;

  private:
    InterfaceSettings* StoredLayout();
    bool RunFixedCommand(int id);
    void SaveActiveCharts(bool saveAs);
    void ToggleAstrologyByte(int id);
    void SwapActiveCharts();
    void ShowHelp(const char16_t* book, const char16_t* topic);
    void ShowAbout();
    void ArrangePages(int id);
    void EvToolbarMoved();
    void OnClose(wxCloseEvent& event);
    void OnWindowMessage(platform::WindowMessageEvent& event);
    void OnMenuOpen(wxMenuEvent& event);
    void OnPageChanged();
    void OnPageClose(wxAuiNotebookEvent& event);

    ApplicationObjects& app_;
    platform::WxWindowMessagePort& windows_;
    platform::WindowHandle handle_ = platform::kNoWindow;
    std::unique_ptr<myharbor> harbor_;
    myTDockableControlBar* toolbar_ = nullptr;
    KelvoraStatusBar* statusBar_ = nullptr;
    MDIFPClient* client_ = nullptr;
    DialogSlots slots_;
    int mergedPopup_ = 0;
    // The children's menus built so far and not in the bar: a menu is built once and put back
    // when a child of its kind becomes active (items take their state from update events).
    std::map<int, std::unique_ptr<wxMenu>> childMenus_;
    const TextString* chartToRecompute_ = nullptr;
    ScriptRunner scriptRunner_;
    // The interpretation list's holder as the frame knows it: scripts reach the list through
    // this field, so that a list the dialogs replace is seen.
    Shared<InterpretationFileList> interpretationField_ = nullptr;
    std::unique_ptr<TImprimante> printer_;
};

// A command-line argument that names a chart file rather than an option: not empty, not
// starting with "-", and starting with "/" only when it names an existing file or folder.
bool IsChartArgument(std::u16string_view argument);

// Where the frame opens: the stored rectangle (left, top, right, bottom) unless all four are
// negative, which gives the default placement: three quarters of the work area, centred.
wxRect InitialFrameRect(const InterfaceSettings& layout, const wxRect& workArea);

}  // namespace kv
