# Kelvora : carte hindoue (menu personnalisable, script Tk).
# Demande une carte du ciel enregistrée, puis la dessine dans une fenêtre à la manière de l'Inde
# du Sud : douze cases fixes, une par signe (les Poissons en haut à gauche, puis les signes dans
# le sens des aiguilles d'une montre), les neuf grahas dans leur signe sidéral avec leur degré
# dans le signe ; la case de l'Ascendant est marquée d'un trait dans son coin.

wm withdraw .
# Sans carte (choix abandonné, ou fichier illisible déjà signalé), rien à dessiner.
if {[catch {SetCurrentHoroscope -title "Dessiner carte hindoue"}]} {
    destroy .
    return
}

set noms_signes {Bélier Taureau Gémeaux Cancer Lion Vierge Balance Scorpion Sagittaire
                 Capricorne Verseau Poissons}
# La case (ligne, colonne) de chaque signe, du Bélier aux Poissons.
set cases {{0 1} {0 2} {0 3} {1 3} {2 3} {3 3} {3 2} {3 1} {3 0} {2 0} {1 0} {0 0}}
set largeur 170
set hauteur 140
set marge 14
set trait #1f3a6e

# « 21°51' » : des degrés et leurs minutes, tronquées.
proc en_degres {valeur} {
    set minutes [expr {int(floor(abs($valeur) * 60.0))}]
    format "%s%d°%02d'" [expr {$valeur < 0 ? "-" : ""}] [expr {$minutes / 60}] [expr {$minutes % 60}]
}

# La position d'une longitude (0 à 360 degrés) dans son signe.
proc dans_le_signe {longitude} {
    en_degres [expr {fmod($longitude, 30.0)}]
}

# Les lignes de chaque signe : l'Ascendant d'abord, puis les grahas dans l'ordre des corps.
set asc [FixSignOccupiedByPlanet 7]
foreach corps {7 0 1 2 3 4 5 6 9 10} {
    set signe [FixSignOccupiedByPlanet $corps]
    if {$signe < 0} continue
    set nom [expr {$corps == 7 ? "Ascendant" : [NameOfPlanet $corps]}]
    set texte "$nom [dans_le_signe [FixLongOfPlanet $corps]]"
    # Rahu et Kethu, toujours rétrogrades, ne sont pas marqués.
    if {$corps >= 2 && $corps <= 6 && [PlanetIsRetro $corps]} {append texte " R"}
    lappend lignes($signe) [list $corps $texte]
}

font create kv_texte -family Helvetica -size 10
font create kv_signe -family Helvetica -size 9 -slant italic
font create kv_titre -family Helvetica -size 11 -weight bold

canvas .carte -width [expr {4 * $largeur + 2 * $marge}] \
    -height [expr {4 * $hauteur + 2 * $marge}] -background white -highlightthickness 0
for {set signe 0} {$signe < 12} {incr signe} {
    lassign [lindex $cases $signe] ligne colonne
    set x [expr {$marge + $colonne * $largeur}]
    set y [expr {$marge + $ligne * $hauteur}]
    .carte create rectangle $x $y [expr {$x + $largeur}] [expr {$y + $hauteur}] \
        -outline $trait -fill [expr {$signe == $asc ? "#fff6d5" : "white"}]
    .carte create text [expr {$x + 6}] [expr {$y + 4}] -anchor nw -font kv_signe \
        -fill #6b6b6b -text [lindex $noms_signes $signe]
    if {$signe == $asc} {
        .carte create line [expr {$x + $largeur - 30}] $y [expr {$x + $largeur}] \
            [expr {$y + 30}] -fill #a0251b -width 2
    }
    if {![info exists lignes($signe)]} continue
    set pas [expr {min(16, ($hauteur - 28) / [llength $lignes($signe)])}]
    set n 0
    foreach element $lignes($signe) {
        lassign $element corps texte
        .carte create text [expr {$x + 10}] [expr {$y + 24 + $n * $pas}] -anchor nw \
            -font kv_texte -text $texte -fill [expr {$corps == 7 ? "#a0251b" : "black"}]
        incr n
    }
}

# Au centre : la personne, la naissance et l'ayanamsa de la carte.
set x [expr {$marge + 2 * $largeur}]
set y [expr {$marge + 2 * $hauteur}]
set personne [string trim "[FirstName] [Name]"]
.carte create text $x [expr {$y - 58}] -font kv_titre -fill $trait -text "Rasi (D1)"
.carte create text $x [expr {$y - 28}] -font kv_titre -text $personne
.carte create text $x [expr {$y + 2}] -font kv_texte -text "[BirthDateHourUT] TU"
.carte create text $x [expr {$y + 24}] -font kv_texte \
    -text [string trim "[BirthCity] [BirthCountry]"]
.carte create text $x [expr {$y + 54}] -font kv_texte -fill #6b6b6b \
    -text "Ayanamsa [en_degres [R2D [Ayanamsa]]]"
.carte create rectangle $marge $marge [expr {$marge + 4 * $largeur}] \
    [expr {$marge + 4 * $hauteur}] -outline $trait -width 2

button .fermer -text Fermer -command {destroy .}
pack .carte -padx 6 -pady 6
pack .fermer -pady {0 10}
wm title . "Carte hindoue - $personne"
wm resizable . 0 0
wm deiconify .
