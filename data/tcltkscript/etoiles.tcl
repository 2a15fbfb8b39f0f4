# Kelvora : étoiles fixes.
# Écrit le catalogue d'étoiles chargé (stars/stars.skvr), puis, pour une carte d'exemple
# (Paris, 1er janvier 2000 à 12 h TU), les étoiles en conjonction avec le Soleil et la Lune
# à moins de deux degrés (longitudes sidérales).

set nombre [GetStarsCount]
PutTxt "$nombre étoiles dans le catalogue"
for {set i 0} {$i < $nombre} {incr i} {
    PutTxt [format "%3d  %-16s %s" [IdOfStar $i] [NameOfStar $i] [CommentOfStar $i]]
}
PutTxt ""

ComputeHoroscope -datehourUT 2000-01-01 12:00:00 \
    -place_longitude 0 h 9 ' 21 \" E -place_latitude 48 d 51 ' 24 \" N -name Exemple
foreach corps {0 1} {
    set id [StarConjunctionWith $corps 2.0]
    if {$id < 0} {
        PutTxt "[NameOfPlanet $corps] : aucune étoile"
    } else {
        PutTxt "[NameOfPlanet $corps] : [NameOfStar [IdStar2Num $id]]"
    }
}
