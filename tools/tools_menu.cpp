/*
 * Holds the tools menu as constant tables: one array of items per popup, and one array of popups
 * pointing at them. ToolsMenu hands back the popups in order. The frame builds its menu bar from
 * them, and the tests expect exactly this order.
 */
#include "tools/tools_menu.h"

namespace kv::tools {
namespace {

constexpr MenuItem kEdit[] = {
    {kCmEditCities, u"&Villes..."},
    {kCmEditZones, u"&Zones horaires..."},
    {kCmEditCountries, u"&Répertoires Pays..."},
    {kCmEditStars, u"E&toiles..."},
};
constexpr MenuItem kSort[] = {
    {kCmSortCities, u"&Villes"},
    {kCmSortCountries, u"&Répertoires Pays..."},
    {kCmSortZones, u"&Zones horaires..."},
    {kCmSortStars, u"&Etoiles..."},
};
constexpr MenuItem kTransfer[] = {
    {kCmCitiesToText, u"V&illes vers texte..."},
    {kCmZonesToText, u"Zones &Horaires vers texte..."},
    {kCmCountriesToText, u"Fi&chier Répertoires Pays vers texte..."},
    {kCmStarsToText, u"E&toiles vers texte..."},
    {kCmTextToCities, u"Texte vers &Villes..."},
    {kCmTextToZones, u"Texte vers &Zones Horaires..."},
    {kCmTextToStars, u"Te&xte vers Etoiles..."},
};
constexpr MenuItem kVarious[] = {
    {kCmCheckZoneFile, u"Véri&fier fichier Zone Horaire..."},
    {kCmRebuildCountries, u"&Rebuild répertoire Pays..."},
    {kCmNotYetCoded, u"Re&générer fichiers txt lonlat.txt et z.txt à partir des binaires..."},
    {kCmAyaToDate, u"A&yanamsa vers date zéro..."},
    {kCmDateToAya, u"&Date zéro vers Ayanamsa..."},
    {kCmChangeEquinox, u"&Changer équinoxe de référence..."},
};
constexpr MenuItem kHelp[] = {
    {kCmHelpContents, u"&Contenu"},
    {kCmAbout, u"&A propos..."},
};

// Each span takes its length from the array it is built from, so adding an item needs no count.
constexpr MenuPopup kMenu[] = {
    {u"&Editer", kEdit}, {u"&Trier", kSort},  {u"T&ransfert", kTransfer},
    {u"&Divers", kVarious}, {u"&?", kHelp},
};

}  // namespace

// The tables have static storage, so the returned span stays valid for the program's run.
std::span<const MenuPopup> ToolsMenu() { return kMenu; }

}  // namespace kv::tools
