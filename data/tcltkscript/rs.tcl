# Kelvora : révolution solaire de l'année (menu personnalisable).
# Demande une carte du ciel enregistrée, cherche l'instant de cette année où le Soleil revient à
# sa longitude de naissance (tropicale ou sidérale, selon le zodiaque choisi dans les options),
# dresse la carte de cet instant au lieu de naissance, puis l'interprète : son Ascendant, la
# maison de son Soleil et le signe de sa Lune, par les paragraphes des fichiers
# d'interprétation 1 et 2.

# Sans carte (choix abandonné, ou fichier illisible déjà signalé), le script s'arrête ; la
# commande a laissé son message dans le résultat.
if {[catch {SetCurrentHoroscope -title "Interpréter une révolution solaire"}]} {
    PutTxt ""
    PutTxt "Aucune carte du ciel choisie."
    return
}

set ancres {BELIER TAUREAU GEMEAUX CANCER LION VIERGE BALANCE SCORPION SAGITTAIRE
            CAPRICORNE VERSEAU POISSONS}
set noms_signes {Bélier Taureau Gémeaux Cancer Lion Vierge Balance Scorpion Sagittaire
                 Capricorne Verseau Poissons}
set zodiaque [lindex {-fix -mov} [GetAstroType]]

# « 21°51' Cancer » : une longitude en degrés dans son signe, les minutes tronquées.
proc en_clair {longitude} {
    global noms_signes
    set minutes [expr {int(floor([ToZ360 $longitude] * 60.0))}]
    set signe [expr {$minutes / 1800}]
    set dans_le_signe [expr {$minutes % 1800}]
    format "%d°%02d' %s" [expr {$dans_le_signe / 60}] [expr {$dans_le_signe % 60}] \
        [lindex $noms_signes $signe]
}

# Vrai quand les douze cuspides de la carte courante sont connues.
proc cuspides_connues {} {
    for {set maison 1} {$maison <= 12} {incr maison} {
        if {!([FixLongOfHouse $maison] < 1e300)} {return 0}
    }
    return 1
}

# La carte de l'instant jd (jour julien, temps universel) au lieu de naissance ; elle devient
# la carte courante.
proc carte_a {jd} {
    global natale
    ComputeHoroscope -datehourUT {*}[JD2UTDate $jd -UT] \
        -place_longitude [dict get $natale longitude] -place_latitude [dict get $natale latitude] \
        -name [dict get $natale nom] -first_name [dict get $natale prenom] \
        -city_name [dict get $natale ville] -country_name [dict get $natale pays]
}

# L'écart en degrés (-180 à 180) entre le Soleil de la carte courante et celui de naissance.
proc ecart_du_soleil {} {
    global natale zodiaque
    expr {fmod([dict get $natale soleil] - [LongOfPlanet 0 $zodiaque] + 540.0, 360.0) - 180.0}
}

set natale [dict create nom [Name] prenom [FirstName] ville [BirthCity] pays [BirthCountry] \
    longitude [string trim [LongitudeOfBirthPlace -degrees]] \
    latitude [string trim [LatitudeOfBirthPlace]] \
    soleil [LongOfPlanet 0 $zodiaque]]
set annee [clock format [clock seconds] -format %Y -gmt 1]
set naissance [BirthDateHourUT]

# Depuis l'anniversaire estimé, la méthode de Newton sur la longitude du Soleil (un peu moins
# d'un degré par jour) : chaque pas divise l'écart par trente au moins.
set jd [expr {[DateUT2JD {*}$naissance] + 365.2422 * ($annee - [scan $naissance %d])}]
for {set pas 0} {1} {incr pas} {
    carte_a $jd
    set ecart [ecart_du_soleil]
    if {abs($ecart) < 1e-6 || $pas == 20} break
    RemoveHoroscope
    set jd [expr {$jd + $ecart / 0.9856}]
}

set moment [JD2UTDate $jd -UT]
set signe_asc [SignOfPlanet 7 $zodiaque -rasi]
set signe_lune [SignOfPlanet 1 $zodiaque -rasi]
PutTxt "Révolution solaire de [string trim "[FirstName] [Name]"] pour $annee"
PutTxt "Le Soleil revient à [en_clair [dict get $natale soleil]]\
    (zodiaque [lindex {sidéral tropical} [GetAstroType]]) le $moment TU,\
    à [string trim "[BirthCity] [BirthCountry]"]."
PutTxt ""
PutAstroTxt RS_INTRO 1 -fromidstr
PutTxt ""
PutAstroTxt RS_ASCENDANT_[lindex $ancres $signe_asc] 1 -fromidstr
PutTxt ""
if {[cuspides_connues]} {
    PutAstroTxt RS_SOLEIL_MAISON_[HouseOccupiedByPlanet 0] 1 -fromidstr
    PutTxt ""
}
# La Lune : le paragraphe de son signe, sous un titre de révolution.
PutTxt -nonewline "La Lune de révolution en [lindex $noms_signes $signe_lune]"
PutAstroTxt LUNE_[lindex $ancres $signe_lune] 2 -fromidstr -notitle
