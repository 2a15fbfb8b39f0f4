/*
 * Builds the tools program's main window and routes its menu commands. The constructor places the
 * frame from the first display and loads the tools resources before it reads the frame icon from
 * them. It hooks the wx beep and busy cursor into the frame feedback, then builds the menu bar
 * from the ToolsMenu tables, taking each item's hint from the string table. Every menu event
 * reaches OnCommand, which hands the command to the matching tools function or, for the two
 * ayanamsa dialogs and the equinox dialog, to RunDialog.
 */
#include "tools/tools_frame_ui.h"

#include <wx/display.h>
#include <wx/utils.h>
#include <wx/menu.h>
#include <wx/xrc/xmlres.h>

#include "platform/wx/wx_owner.h"
#include "platform/wx/wx_status_bar.h"
#include "platform/wx/wx_text.h"
#include "runtime/message_texts.h"
#include "tools/ayanamsa_dialogs_ui.h"
#include "tools/conversions.h"
#include "tools/country_rebuild.h"
#include "tools/record_editor_ui.h"
#include "tools/sky_client_ui.h"
#include "tools/tools_commands.h"
#include "tools/tools_menu.h"
#include "util/directory_listing.h"

namespace kv {
namespace {

// Plain functions, so they fit the function pointers of FrameFeedback.
void BeginBusy() { wxBeginBusyCursor(); }
void EndBusy() { wxEndBusyCursor(); }

wxString DefaultPicturePath() {
    // Used when no picture path is given: sky.bmp in the program's folder.
    return wxString::FromUTF8(GetProgramFolder().ToUtf8()) + "/sky.bmp";
}

}  // namespace

FCadreOutilsKv::FCadreOutilsKv(const wxString& title, const wxString& picturePath)
    : wxFrame(nullptr, wxID_ANY, title) {
    // A task bar is what the screen has beyond its work area, here taken as lying on top.
    const wxDisplay display(0u);
    const wxRect screen = display.GetGeometry();
    // Only heights are compared, so a work area narrowed by a bar at the side gives a task bar of
    // 0 and the frame starts at the top. Example: 1080 high with a 1040-high work area gives 40.
    const int taskBar = screen.height - display.GetClientArea().height;
    const tools::FramePlacement place = tools::PlaceFrame(screen.width, screen.height, taskBar);
    SetSize(place.left, place.top, place.width, place.height);

    // Must come before the icon is loaded from the XRC resources below.
    InitToolsResources();
    tools::SetFrameFeedback({&wxBell, &BeginBusy, &EndBusy});
    const wxBitmap icon = wxXmlResource::Get()->LoadBitmap("ICON_4000");
    // Without the bitmap, the frame keeps its default icon.
    if (icon.IsOk()) {
        wxIcon frameIcon;
        frameIcon.CopyFromBitmap(icon);
        SetIcon(frameIcon);
    }

    SetStatusBar(new platform::IndicatorStatusBar(this, 10, false));
    // Tells wx which field of the indicator bar shows the hint of a highlighted menu item.
    SetStatusBarPane(platform::IndicatorStatusBar::kHintField);

    auto* bar = new wxMenuBar;
    for (const tools::MenuPopup& popup : tools::ToolsMenu()) {
        auto* menu = new wxMenu;
        for (const tools::MenuItem& item : popup.items) {
            // The item's help string is the string-table entry of its command number; wx shows it
            // when the item is highlighted.
            menu->Append(item.command, platform::ToWx(item.text),
                         platform::ToWx(LoadResString(item.command)));
        }
        bar->Append(menu, platform::ToWx(popup.title));
    }
    SetMenuBar(bar);
    // One handler for every menu id; OnCommand sorts them out.
    Bind(wxEVT_MENU, &FCadreOutilsKv::OnCommand, this);

    new FClientOutilsKv(this, picturePath.empty() ? DefaultPicturePath() : picturePath);
}

void FCadreOutilsKv::OnCommand(wxCommandEvent& event) {
    // The editors take the frame window itself; the other commands take its owner handle.
    const platform::OwnerHandle self = platform::OwnerOf(this);
    switch (event.GetId()) {
        case tools::kCmEditCities: return tools::CmEditCities(this);
        case tools::kCmEditZones: return tools::CmEditZones(this);
        case tools::kCmEditCountries: return tools::CmEditCountries(this);
        case tools::kCmEditStars: return tools::CmEditStars(this);
        case tools::kCmSortCities: return tools::CmSort(self, RecordKind::kCities);
        case tools::kCmSortCountries: return tools::CmSort(self, RecordKind::kCountryDirectory);
        case tools::kCmSortZones: return tools::CmSort(self, RecordKind::kDstCorrections);
        case tools::kCmSortStars: return tools::CmSort(self, RecordKind::kStars);
        case tools::kCmCitiesToText: return tools::CmBinaryToText(self, RecordKind::kCities);
        case tools::kCmZonesToText:
            return tools::CmBinaryToText(self, RecordKind::kDstCorrections);
        case tools::kCmCountriesToText:
            return tools::CmBinaryToText(self, RecordKind::kCountryDirectory);
        case tools::kCmStarsToText: return tools::CmBinaryToText(self, RecordKind::kStars);
        case tools::kCmTextToCities: return tools::CmTextToBinary(self, RecordKind::kCities);
        case tools::kCmTextToZones:
            return tools::CmTextToBinary(self, RecordKind::kDstCorrections);
        case tools::kCmTextToStars: return tools::CmTextToBinary(self, RecordKind::kStars);
        case tools::kCmRebuildCountries: return tools::RebuildCountryDirectory(self);
        case tools::kCmCheckZoneFile: return tools::CmCheckZoneFile(self);
        case tools::kCmAyaToDate:
        case tools::kCmDateToAya:
        case tools::kCmChangeEquinox: return RunDialog(event.GetId());
        case tools::kCmHelpContents: return tools::CmHelpContents(self);
        case tools::kCmAbout: return tools::CmAbout(self);
        // 2126: not coded.
        default: return tools::CmNotYetCoded(self);
    }
}

void FCadreOutilsKv::RunDialog(int command) {
    // Every dialog opens its help in the book's dialog window, each on its own page; each dialog
    // runs modally and is destroyed when its statement ends.
    const char16_t* book = tools::kHelpFileAndWindow;
    if (command == tools::kCmAyaToDate) {
        DlgAya2Date(this, book, u"html/adlg_aya_date.htm").ShowModal();
    } else if (command == tools::kCmDateToAya) {
        DlgDate2Aya(this, book, u"html/adlg_date_aya.htm").ShowModal();
    } else {
        DlgChangeEquinoxEcliptic(this, book, u"html/achange_equinoxe.htm").ShowModal();
    }
}

}  // namespace kv
