# Kelvora : recherche des yogas dans une carte du ciel (menu personnalisable).
# Demande une carte du ciel enregistrée, puis cherche quelques yogas classiques de l'astrologie
# indienne dans les signes sidéraux de ses corps : maisons comptées signe par signe depuis le
# signe de l'Ascendant, maîtres des signes donnés par LordOfSign. Chaque yoga trouvé est nommé
# avec les corps qui le forment, puis décrit par son paragraphe du fichier d'interprétation 3.

set noms_signes {Bélier Taureau Gémeaux Cancer Lion Vierge Balance Scorpion Sagittaire
                 Capricorne Verseau Poissons}
# Signe d'exaltation de Mars, Mercure, Jupiter, Vénus et Saturne.
array set exaltation {4 9  2 5  5 3  3 11  6 6}
set angles {1 4 7 10}
set trigones {1 5 9}

# Les signes sont une liste indexée par numéro de corps : Soleil 0 à Saturne 6, Ascendant 7.

# La maison (1 à 12) d'un corps comptée signe par signe depuis le signe d'un autre.
proc maison_depuis {signes depuis corps} {
    expr {([lindex $signes $corps] - [lindex $signes $depuis] + 12) % 12 + 1}
}

# Le maître de la maison n (1 à 12) comptée depuis le signe de l'Ascendant.
proc maitre {signes n} {
    LordOfSign [expr {([lindex $signes 7] + $n - 1) % 12}]
}

# « Mars maître des maisons 1 et 4 » : les maisons, parmi celles données, dont le corps est le
# maître.
proc maitre_de {signes corps maisons} {
    set gouvernees {}
    foreach n $maisons {
        if {[maitre $signes $n] == $corps} {lappend gouvernees $n}
    }
    if {[llength $gouvernees] == 1} {
        return "[NameOfPlanet $corps] maître de la maison $gouvernees"
    }
    return "[NameOfPlanet $corps] maître des maisons [join [lrange $gouvernees 0 end-1] {, }]\
        et [lindex $gouvernees end]"
}

# Les yogas que forment ces signes : une liste d'éléments {ancre corps précision}, les corps
# dans l'ordre où le texte les nomme.
proc rechercher_yogas {signes} {
    global exaltation angles trigones
    set yogas {}

    if {[maison_depuis $signes 1 5] in $angles} {
        lappend yogas [list YOGA_GAJAKESARI {5 1} ""]
    }
    if {[lindex $signes 0] == [lindex $signes 2]} {
        lappend yogas [list YOGA_BUDHADITYA {0 2} ""]
    }
    if {[maison_depuis $signes 1 4] in {1 7}} {
        lappend yogas [list YOGA_CHANDRAMANGALA {1 4} ""]
    }
    foreach {corps ancre} {4 RUCHAKA  2 BHADRA  5 HAMSA  3 MALAVYA  6 SHASHA} {
        set signe [lindex $signes $corps]
        set digne [expr {[LordOfSign $signe] == $corps || $exaltation($corps) == $signe}]
        if {$digne && [maison_depuis $signes 7 $corps] in $angles} {
            lappend yogas [list YOGA_$ancre [list $corps] ""]
        }
    }

    # Raja yoga : un maître d'angle et un maître de trigone, deux corps, dans le même signe.
    set paires {}
    foreach a $angles {
        foreach t $trigones {
            set ma [maitre $signes $a]
            set mt [maitre $signes $t]
            set paire [lsort -integer [list $ma $mt]]
            if {$ma == $mt || [lindex $signes $ma] != [lindex $signes $mt] || $paire in $paires} {
                continue
            }
            lappend paires $paire
            set precision {}
            foreach corps $paire {
                lappend precision [maitre_de $signes $corps {1 4 5 7 9 10}]
            }
            lappend yogas [list YOGA_RAJA $paire [join $precision " ; "]]
        }
    }
    set m2 [maitre $signes 2]
    set m11 [maitre $signes 11]
    if {$m2 != $m11 && [lindex $signes $m2] == [lindex $signes $m11]} {
        lappend yogas [list YOGA_DHANA [list $m2 $m11] \
            "[maitre_de $signes $m2 {2 11}] ; [maitre_de $signes $m11 {2 11}]"]
    }

    # Les planètes de part et d'autre de la Lune, hors Soleil, Rahu et Kethu.
    set avant {}
    set apres {}
    foreach corps {2 3 4 5 6} {
        switch -- [maison_depuis $signes 1 $corps] {
            2 {lappend apres $corps}
            12 {lappend avant $corps}
        }
    }
    if {[llength $apres] && [llength $avant]} {
        lappend yogas [list YOGA_DURUDHARA [concat 1 $apres $avant] ""]
    } elseif {[llength $apres]} {
        lappend yogas [list YOGA_SUNAPHA [concat 1 $apres] ""]
    } elseif {[llength $avant]} {
        lappend yogas [list YOGA_ANAPHA [concat 1 $avant] ""]
    } else {
        lappend yogas [list YOGA_KEMADRUMA {1} ""]
    }

    foreach corps {5 3 2} {
        set depuis {}
        if {[maison_depuis $signes 7 $corps] == 10} {lappend depuis "depuis l'Ascendant"}
        if {[maison_depuis $signes 1 $corps] == 10} {lappend depuis "depuis la Lune"}
        if {[llength $depuis]} {
            lappend yogas [list YOGA_AMALA [list $corps] "maison 10 [join $depuis { et }]"]
        }
    }
    return $yogas
}

proc corps_en_clair {signes corps} {
    global noms_signes
    return "[NameOfPlanet $corps] en [lindex $noms_signes [lindex $signes $corps]]"
}

# Sans carte (choix abandonné, ou fichier illisible déjà signalé), le script s'arrête ; la
# commande a laissé son message dans le résultat.
if {[catch {SetCurrentHoroscope -title "Recherche des yogas dans une carte du ciel"}]} {
    PutTxt ""
    PutTxt "Aucune carte du ciel choisie."
    return
}

set signes {}
for {set corps 0} {$corps <= 7} {incr corps} {
    lappend signes [FixSignOccupiedByPlanet $corps]
}
PutTxt "Yogas de la carte du ciel de [string trim "[FirstName] [Name]"]"
PutTxt "Naissance : [BirthDateHourUT] TU, [string trim "[BirthCity] [BirthCountry]"]"
PutTxt ""
if {-1 in $signes} {
    PutTxt "Les signes sidéraux de cette carte ne sont pas tous connus : pas de recherche."
    return
}
PutTxt "Ascendant en [lindex $noms_signes [lindex $signes 7]]"
for {set corps 0} {$corps <= 6} {incr corps} {
    PutTxt "[corps_en_clair $signes $corps], maison [maison_depuis $signes 7 $corps]"
}
PutTxt ""
PutAstroTxt YOGA_INTRO 3 -fromidstr
PutTxt ""

set trouves [rechercher_yogas $signes]
if {![llength $trouves]} {
    PutAstroTxt YOGA_AUCUN 3 -fromidstr
}
foreach yoga $trouves {
    lassign $yoga ancre corps precision
    set noms {}
    foreach c $corps {lappend noms [corps_en_clair $signes $c]}
    # Le titre du paragraphe, les corps, puis son texte, qui commence par une fin de ligne.
    PutAstroTxt $ancre 3 -fromidstr -notxt
    PutTxt -nonewline " : [join $noms {, }][expr {$precision eq "" ? "" : " ($precision)"}]"
    PutAstroTxt $ancre 3 -fromidstr -notitle
    PutTxt ""
}
