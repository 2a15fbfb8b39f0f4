# Kelvora : interprétation d'une carte du ciel (menu personnalisable).
# Demande une carte du ciel enregistrée, puis écrit les paragraphes d'interprétation du Soleil
# (son signe et sa maison), de la Lune et de l'Ascendant, pris par le nom de leur ancre dans
# les fichiers d'interprétation 1 à 3 (txtinterpretation/fr). Les signes sont ceux du zodiaque
# choisi dans les options, sidéral ou tropical.

# Sans carte (choix abandonné, ou fichier illisible déjà signalé), le script s'arrête ; la
# commande a laissé son message dans le résultat.
if {[catch {SetCurrentHoroscope -title "Interpréter une carte du ciel"}]} {
    PutTxt ""
    PutTxt "Aucune carte du ciel choisie."
    return
}

set ancres {BELIER TAUREAU GEMEAUX CANCER LION VIERGE BALANCE SCORPION SAGITTAIRE
            CAPRICORNE VERSEAU POISSONS}
set zodiaque [lindex {-fix -mov} [GetAstroType]]

# Vrai quand les douze cuspides de la carte sont connues (pas de maisons au-delà des cercles
# polaires dans certains systèmes).
proc cuspides_connues {} {
    for {set maison 1} {$maison <= 12} {incr maison} {
        if {!([FixLongOfHouse $maison] < 1e300)} {return 0}
    }
    return 1
}

PutTxt "Interprétation de la carte du ciel de [string trim "[FirstName] [Name]"]"
PutTxt "Naissance : [BirthDateHourUT] TU, [string trim "[BirthCity] [BirthCountry]"]"
PutTxt "Zodiaque [lindex {sidéral tropical} [GetAstroType]], domification [GetHousesDomification]"
PutTxt ""

# Pour chaque point : le fichier de ses textes, le préfixe de ses ancres et son numéro.
foreach {fichier prefixe point} {1 SOLEIL 0  2 LUNE 1  3 ASCENDANT 7} {
    PutAstroTxt ${prefixe}_INTRO $fichier -fromidstr
    PutAstroTxt ${prefixe}_[lindex $ancres [SignOfPlanet $point $zodiaque -rasi]] $fichier -fromidstr
    if {$point == 0 && [cuspides_connues]} {
        PutAstroTxt SOLEIL_MAISON_[HouseOccupiedByPlanet 0] 1 -fromidstr
    }
    PutTxt ""
}
