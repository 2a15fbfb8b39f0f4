# Kelvora : tableau des positions.
# Calcule une carte (Lyon, 1er janvier 2000 à 12 h TU) et écrit, pour chaque corps, sa
# longitude tropicale dans son signe, sa maison et une marque R quand il est rétrograde.

ComputeHoroscope -datehourUT 2000-01-01 12:00:00 \
    -place_longitude 0 h 19 ' 20 \" E -place_latitude 45 d 45 ' 0 \" N \
    -name Exemple -city_name Lyon -country_name France

PutTxt "Positions de la carte de [BirthCity] ([TypeOfHouse -name])"
PutTxt ""
foreach corps {0 1 2 3 4 5 6 9 10 11 12 13} {
    set retro [expr {[PlanetIsRetro $corps] ? "R" : ""}]
    PutTxt [format "%-10s %-22s maison %2d %s" [NameOfPlanet $corps] \
        [FormatSignLongitude [MovLongOfPlanet $corps]] [HouseOccupiedByPlanet $corps] $retro]
}
PutTxt ""
PutTxt "Ascendant : [FormatSignLongitude [MovLongOfPlanet 7]]"
PutTxt "Milieu du ciel : [FormatSignLongitude [MovLongOfPlanet 8]]"
