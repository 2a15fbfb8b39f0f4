/*
 * Keeps the frame's menu bar, the child windows' popup menus, the accelerators and the toolbar as
 * constexpr tables of command ids with French labels, and turns them into wx objects. Item,
 * Submenu and kSeparator build the entries. BuildMenu walks an entry span recursively, mapping
 * each command id through WxIdOf and taking each help string from LoadResString of that id, and
 * BuildFrameMenuBar appends one built menu per frame popup. ChildPopup finds a child popup by its
 * menu id, and the span getters return the tables as they are. A static_assert checks at compile
 * time that every id in the tables maps one to one onto a wx id.
 */
#include "app/frame_menus.h"

#include <string>

#include "app/command_ids.h"
#include "platform/wx/wx_text.h"
#include "runtime/message_texts.h"

namespace kv {
namespace {

namespace c = command;

// A command entry has an empty submenu span.
constexpr MenuEntry Item(int id, const char16_t* text) {
    return {MenuEntryKind::Command, id, text, {}};
}
// The span refers to the item table itself, which is a namespace-scope constant.
constexpr MenuEntry Submenu(int id, const char16_t* title, std::span<const MenuEntry> items) {
    return {MenuEntryKind::Submenu, id, title, items};
}
// Id 0 and null text; BuildMenu appends a separator without reading either.
constexpr MenuEntry kSeparator{MenuEntryKind::Separator, 0, nullptr, {}};

constexpr MenuEntry kFileItems[] = {
    Item(c::kNewChart, u"Nouvelle &carte..."),
    Item(c::kOpenCharts, u"&Ouvrir carte..."),
    Item(c::kRecomputeChart, u"&Recalculer carte..."),
    kSeparator,
    Item(c::kSave, u"&Sauvegarder"),
    Item(c::kSaveAs, u"Sau&vegarder sous..."),
    Item(c::kConvert, u"&Convertir en..."),
    kSeparator,
    Item(c::kChartForNow, u"Carte pour maintenant (F2)"),
    kSeparator,
    Item(c::kPrinterSetup, u"Configuration page &imprimante..."),
    Item(c::kPrint, u"Im&primer..."),
};

constexpr MenuEntry kInterpretationItems[] = {
    Item(c::kRunTclScript, u"Exécuter un script TC&L..."),
    Item(c::kRunTkScript, u"Exécuter un script T&K..."),
    // Filled with the script menu's entries by the dispatcher.
    Submenu(c::kScriptMenu, u"&Personnalisé", {}),
};

constexpr MenuEntry kToolsItems[] = {
    Item(c::kSolarReturn, u"&Révolution solaire..."),
    Item(c::kDasaPeriods, u"&Périodes Dasas..."),
    Item(c::kPrimaryDirections, u"&Directions primaires..."),
};

constexpr MenuEntry kDataItems[] = {
    Item(c::kExportDatabase, u"&Exporter vers base de données..."),
    Item(c::kExportText, u"E&xporter vers fichier texte..."),
    Item(c::kImportText, u"&Importer depuis fichier txt ou répertoire..."),
};

constexpr MenuEntry kConfigurationItems[] = {
    Item(c::kPrivateFolder, u"Répertoire &privé..."),
    Item(c::kHoroscopesFolder, u"Répertoire &horoscopes..."),
    Item(c::kFoldersAndFiles, u"Répertoires et &fichiers..."),
    Item(c::kInterpretationList, u"&Liste des fichiers d'interprétation..."),
    kSeparator,
    Item(c::kInterface, u"&Interface..."),
    Item(c::kHomeTown, u"Ma &ville..."),
    Item(c::kDatabase, u"&Base de données..."),
};

constexpr MenuEntry kOptionsItems[] = {
    Item(c::kAstrologyOptions, u"&Astrologie..."),
    Item(c::kAyanamsa, u"A&yanamsa..."),
    Item(c::kHouseSystem, u"&Domification..."),
    Item(c::kAspects, u"A&spects..."),
    Item(c::kHinduAspects, u"Aspects &hindous..."),
    Item(c::kDrawingOptions, u"Dessi&n..."),
    Item(c::kExaltations, u"E&xaltations..."),
    Item(c::kDasaAyanamsa, u"Ayanamsa pér&iodes Dasas..."),
    Item(c::kNakshatras, u"Na&kshatras..."),
    kSeparator,
    Item(c::kFonts, u"&Fontes..."),
    Item(c::kColours, u"&Couleurs..."),
    Item(c::kPlanetColours, u"Co&uleurs planètes..."),
    Item(c::kPlanetHouseColours, u"Couleurs planètes en &maisons..."),
    kSeparator,
    Item(c::kEphemeris, u"Eph&émérides..."),
    kSeparator,
    Item(c::kImportOldOptions, u"Récupérer options &V247/V248..."),
};

constexpr MenuEntry kWindowsItems[] = {
    Item(c::kCascade, u"Cascade"),
    Item(c::kTileHorizontal, u"Mosaïque horizontale"),
    Item(c::kTileVertical, u"Mosaïque verticale"),
};

constexpr MenuEntry kHelpItems[] = {
    Item(c::kHelpIndex, u"Index"),
    Item(c::kHelpContents, u"Contenu(F1)"),
    kSeparator,
    Item(c::kAbout, u"A propos..."),
};

// The frame popups carry id 0. ChildPopup searches only kChildPopups, so these are reached through
// FrameMenuPopups alone.
constexpr MenuPopup kFramePopups[] = {
    {0, u"&Fichier", kFileItems},
    {0, u"&Interprétation", kInterpretationItems},
    {0, u"&Outils", kToolsItems},
    {0, u"&Données", kDataItems},
    {0, u"&Configuration", kConfigurationItems},
    {0, u"Op&tions", kOptionsItems},
    {0, u"&Fenêtres", kWindowsItems},
    {0, u"&Aide", kHelpItems},
};

constexpr MenuEntry kResultsItems[] = {
    Item(c::kShowWheel, u"Montrer &dessin"),
    kSeparator,
    Item(c::kResultsHelp, u"&Aide"),
};

constexpr MenuEntry kDasaItems[] = {
    Item(c::kGotoYear, u"&Aller à l'année ..."),
    Item(c::kZoomYear, u"&Zoom Année"),
    Item(c::kZoomCentury, u"Zoom &Siècle"),
    kSeparator,
    Item(c::kDasaHelp, u"&Aide"),
};

constexpr MenuEntry kZoomItems[] = {
    Item(c::kZoom2, u"x&2"),
    Item(c::kZoom3, u"x&3"),
    Item(c::kZoom4, u"x&4"),
    Item(c::kZoom1, u"Restorer (x&1)"),
};

// The zoom submenu has id 0, so BuildMenu gives it wxID_ANY and no help string.
constexpr MenuEntry kWheelItems[] = {
    Item(c::kSuperpose, u"&Superposer avec..."),
    Item(c::kSuperposeNow, u"S&uperposer avec maintenant"),
    Item(c::kHideExternal, u"&Cacher carte externe"),
    Item(c::kSwapCharts, u"&Permuter carte interne et externe"),
    kSeparator,
    Submenu(0, u"&Zoom", kZoomItems),
    kSeparator,
    Item(c::kPlanetAspectFilter, u"Filtre aspects sur p&lanètes"),
    Item(c::kHouseAspectFilter, u"Filtre aspects sur &maisons"),
    Item(c::kTimeMoves, u"Déplacemen&ts"),
    kSeparator,
    Item(c::kShowInternalResults, u"Montrer résultats &interne"),
    Item(c::kShowExternalResults, u"Montrer résultats &externe"),
    kSeparator,
    Item(c::kWheelHelp, u"&Aide"),
};

// Keyed by the menu ids that ChildPopup is asked for.
constexpr MenuPopup kChildPopups[] = {
    {menu::kResultsPopup, u"&Résultats", kResultsItems},
    {menu::kDasaPopup, u"Pé&riodes Dasas", kDasaItems},
    {menu::kWheelPopup, u"&Dessin", kWheelItems},
};

// Both keys are bound without modifiers by BuildFrameAccelerators.
constexpr Accelerator kAccelerators[] = {
    {WXK_F1, c::kHelpContents},
    {WXK_F2, c::kChartForNow},
};

// Separators carry command 0 and no image name. TwoState entries are the toggles whose pressed
// state the enabler reports.
constexpr ToolbarEntry kToolbar[] = {
    {ToolKind::Command, c::kNewChart, "new_chart"},
    {ToolKind::Command, c::kOpenCharts, "open_chart"},
    {ToolKind::Command, c::kSave, "save_chart"},
    {ToolKind::Separator, 0, nullptr},
    {ToolKind::Command, c::kChartForNow, "chart_now"},
    {ToolKind::Separator, 0, nullptr},
    {ToolKind::Command, c::kTimeMoves, "time_moves"},
    {ToolKind::Separator, 0, nullptr},
    {ToolKind::Command, c::kPlanetAspectFilter, "filter_planets"},
    {ToolKind::Command, c::kHouseAspectFilter, "filter_houses"},
    {ToolKind::Separator, 0, nullptr},
    {ToolKind::TwoState, c::kTropicalZodiac, "tropical"},
    {ToolKind::TwoState, c::kSameDirection, "same_direction"},
};

// Every id of the tables survives the trip to wx and back.
constexpr bool RoundTrips(std::span<const MenuEntry> items) {
    // Checks every entry, separators with id 0 included, and recurses into submenus. An id fails
    // if WxIdOf then CommandOf does not give it back, or if its wx id reaches kWxIdShift.
    for (const MenuEntry& item : items) {
        if (c::CommandOf(c::WxIdOf(item.id)) != item.id || c::WxIdOf(item.id) >= c::kWxIdShift) {
            return false;
        }
        if (!RoundTrips(item.submenu)) return false;
    }
    return true;
}
// Besides the tables, checks the recent-file ids from kRecentFilesSeparator up to kFirstRecentFile
// + 4, which are not in any table. Toolbar ids are checked for the round trip only, not against
// the kWxIdShift bound.
constexpr bool AllRoundTrip() {
    for (const MenuPopup& popup : kFramePopups) {
        if (!RoundTrips(popup.items)) return false;
    }
    for (const MenuPopup& popup : kChildPopups) {
        if (!RoundTrips(popup.items)) return false;
    }
    for (const ToolbarEntry& tool : kToolbar) {
        if (c::CommandOf(c::WxIdOf(tool.command)) != tool.command) return false;
    }
    for (int id = c::kRecentFilesSeparator; id < c::kFirstRecentFile + 5; ++id) {
        if (c::CommandOf(c::WxIdOf(id)) != id) return false;
    }
    return true;
}
// Evaluated at compile time, so a clashing id stops the build.
static_assert(AllRoundTrip(), "a command id does not map one to one onto a wx id");

wxString Text(const char16_t* text) {
    return platform::ToWx(std::u16string(text));
}

}  // namespace

std::span<const MenuPopup> FrameMenuPopups() {
    return kFramePopups;
}

// Returns the first popup with a matching id, or nullptr for an unknown id.
const MenuPopup* ChildPopup(int menuId) {
    for (const MenuPopup& popup : kChildPopups) {
        if (popup.id == menuId) return &popup;
    }
    return nullptr;
}

// The caller owns the returned menu until wx takes it over by appending it to a bar or to a parent
// menu.
wxMenu* BuildMenu(std::span<const MenuEntry> items) {
    auto* menu = new wxMenu;
    for (const MenuEntry& item : items) {
        switch (item.kind) {
            case MenuEntryKind::Separator:
                menu->AppendSeparator();
                break;
            case MenuEntryKind::Submenu:
                // A submenu with a nonzero id gets its mapped wx id and a help string loaded by
                // that id. With id 0 it gets wxID_ANY and an empty help string.
                menu->Append(item.id != 0 ? c::WxIdOf(item.id) : wxID_ANY, Text(item.text),
                             BuildMenu(item.submenu),
                             item.id != 0 ? Text(LoadResString(item.id)) : wxString());
                break;
            case MenuEntryKind::Command:
                // The help string shown for a command is the resource string whose key is the
                // command id itself.
                menu->Append(c::WxIdOf(item.id), Text(item.text), Text(LoadResString(item.id)));
                break;
        }
    }
    return menu;
}

wxMenuBar* BuildFrameMenuBar() {
    auto* bar = new wxMenuBar;
    for (const MenuPopup& popup : kFramePopups)
        bar->Append(BuildMenu(popup.items), Text(popup.title));
    return bar;
}

std::span<const Accelerator> FrameAccelerators() {
    return kAccelerators;
}

// Each table entry becomes a key without modifiers, bound to the wx id of its command.
wxAcceleratorTable BuildFrameAccelerators() {
    std::vector<wxAcceleratorEntry> entries;
    for (const Accelerator& a : kAccelerators)
        entries.emplace_back(wxACCEL_NORMAL, a.keyCode, c::WxIdOf(a.command));
    return wxAcceleratorTable(static_cast<int>(entries.size()), entries.data());
}

std::span<const ToolbarEntry> FrameToolbar() {
    return kToolbar;
}

}  // namespace kv
