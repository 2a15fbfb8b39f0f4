# Kelvora : portrait d'exemple.
# Calcule une carte (Paris, 14 juillet 1990 à 10 h TU), puis écrit les paragraphes
# d'interprétation du Soleil, de la Lune et de l'Ascendant, pris par le nom de leur ancre
# dans les fichiers d'interprétation 1 à 3 (txtinterpretation/fr/inter_fr1.txt à
# inter_fr3.txt). Les signes sont ceux du zodiaque tropical.

SetAstroType 1
set signes {BELIER TAUREAU GEMEAUX CANCER LION VIERGE BALANCE SCORPION SAGITTAIRE
            CAPRICORNE VERSEAU POISSONS}

ComputeHoroscope -datehourUT 1990-07-14 10:00:00 \
    -place_longitude 0 h 9 ' 21 \" E -place_latitude 48 d 51 ' 24 \" N \
    -name Exemple -first_name Camille -sex F -city_name Paris -country_name France

PutTxt "Portrait de [FirstName] [Name], né(e) à [BirthCity]"
PutTxt ""

# Pour chaque point : le fichier de ses textes, le préfixe de ses ancres et son numéro.
foreach {fichier prefixe point} {1 SOLEIL 0  2 LUNE 1  3 ASCENDANT 7} {
    PutAstroTxt ${prefixe}_INTRO $fichier -fromidstr
    set signe [lindex $signes [MovSignOccupiedByPlanet $point]]
    PutAstroTxt ${prefixe}_$signe $fichier -fromidstr
    PutTxt ""
}
