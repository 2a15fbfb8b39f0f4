#!/usr/bin/env bash
# Drives the tools program on the current X display as a user would, with the keyboard:
# its frame's place and size, the menu, the boxes of "Re&générer..." and "&A propos...", the
# three ayanamsa and equinox dialogs with a computation and a refusal each, the zone-file
# check, the city editor and a sort, and the frame without its background picture. Every window opened is saved under $KV_SCREENSHOT_DIR.
#   kelvoratools_gui.sh PROGRAM XCLOSE
set -u
prog="$1"
xclose="$2"
source "$(dirname "$0")/../../app/tests/gui_common.sh"
gui_setup

fail() { echo "FAIL: $*"; kill "$pid" 2>/dev/null; exit 1; }

shot() {  # shot ID NAME
    sleep 0.4
    screenshot "$1" "kelvoratools_$2"
}

# A box or dialog opened from the frame's menu by its mnemonics.
open_from_menu() {  # open_from_menu MENU-KEY ITEM-KEY NAME
    xdotool windowfocus --sync "$frame" key --clearmodifiers "$1"
    sleep 0.3
    xdotool key "$2"
    wait_window "$3" || fail "\"$3\" did not open"
}

"$prog" &
pid=$!
frame=$(wait_window "Outils Kelvora") || fail "no window titled Outils Kelvora"
eval "$(xdotool getwindowgeometry --shell "$frame")"
[ "$X,$Y,$WIDTH,$HEIGHT" = "320,0,640,682" ] || fail "frame at $X,$Y size ${WIDTH}x$HEIGHT, expected 320,0 640x682"
shot "$frame" frame

# The "Divers" menu, open over the frame.
xdotool windowfocus --sync "$frame" key --clearmodifiers alt+d
sleep 0.6
[ -n "${KV_SCREENSHOT_DIR:-}" ] &&
    import -silent -window root -crop 700x700+300+0 +repage "$KV_SCREENSHOT_DIR/kelvoratools_menu_divers.png"
xdotool key Escape Escape
sleep 0.3

box=$(open_from_menu alt+d g "A FAIRE")
shot "$box" not_yet_coded
xdotool windowfocus --sync "$box" key Return
wait_closed "$box" || fail "the A FAIRE box did not close"

box=$(open_from_menu alt+question a "KelvoraTools FR")
shot "$box" about
xdotool windowfocus --sync "$box" key Return
wait_closed "$box" || fail "the about box did not close"

# Ayanamsa to zero date: a refusal (no ayanamsa), then a computation.
dlg=$(open_from_menu alt+d y "Aya vers Date")
xdotool windowfocus --sync "$dlg" type "2000-01-31 12:00:00"
xdotool key Return
box=$(wait_window "KelvoraTools") || fail "no refusal box for an empty ayanamsa"
shot "$box" refusal_no_ayanamsa
xdotool windowfocus --sync "$box" key Return
wait_closed "$box" || fail "the refusal box did not close"
xdotool windowfocus --sync "$dlg" type "24d5'10\""
xdotool key Return
shot "$dlg" aya_to_date
xdotool key Escape
wait_closed "$dlg" || fail "Escape did not close Aya vers Date"

dlg=$(open_from_menu alt+d d "Date vers Aya")
xdotool windowfocus --sync "$dlg" type "2000-01-01 12:00:00"
xdotool key Tab
xdotool type -- "-134-02-03 12:00:00 JD"
xdotool key Return
shot "$dlg" date_to_aya
xdotool key Escape
wait_closed "$dlg" || fail "Escape did not close Date vers Aya"

dlg=$(open_from_menu alt+d c "Changer équinoxe de référence")
xdotool windowfocus --sync "$dlg" type "1950-01-01 00:00:00"
xdotool key Tab
xdotool type "2000-01-01 12:00:00"
xdotool key Tab Tab
xdotool type "123d45'06.7\""
xdotool key Tab
xdotool type -- "-5d30'"
xdotool key Tab
xdotool type "1.5"
xdotool key Return
shot "$dlg" change_equinox
xdotool key Escape
wait_closed "$dlg" || fail "Escape did not close Changer équinoxe de référence"

# The zone-file check: an empty file is a whole number of periods, none of them wrong.
: > "$work/z0.kvr"
dlg=$(open_from_menu alt+d f "Ckeck time zone file")
shot "$dlg" check_zone_file_dialog
xdotool windowfocus --sync "$dlg" type "$work/z0.kvr"
sleep 0.3
xdotool key Return
box=$(wait_window "OK") || fail "no box after the zone-file check"
shot "$box" check_zone_file_ok
xdotool windowfocus --sync "$box" key Return
wait_closed "$box" || fail "the check's box did not close"

# The city editor on an empty file: a city typed in row 0 and saved is appended.
: > "$work/lonlat.kvr"
dlg=$(open_from_menu alt+e v "lonlat file")
xdotool windowfocus --sync "$dlg" type "$work/lonlat.kvr"
sleep 0.3
xdotool key Return
ed=$(wait_window "Villes") || fail "the city editor did not open"
xdotool windowfocus --sync "$ed" type "Paris"
xdotool key Tab
xdotool type "Paris"
xdotool key Tab
xdotool type "2d20'E"
xdotool key Tab
xdotool type "48d52'N"
xdotool key Tab
xdotool type "1"
shot "$ed" city_editor
xdotool key alt+s
sleep 0.5
[ "$(stat -c %s "$work/lonlat.kvr")" = 1080 ] || fail "the typed city was not saved"
xdotool key Escape
wait_closed "$ed" || fail "Escape did not close the city editor"

# The sort of that file into another: no box, a file of the same size.
dlg=$(open_from_menu alt+t v "IN: City file sort")
xdotool windowfocus --sync "$dlg" type "$work/lonlat.kvr"
sleep 0.3
xdotool key Return
dlg=$(wait_window "OUT: City file sort") || fail "no output chooser for the sort"
shot "$dlg" sort_output_dialog
xdotool windowfocus --sync "$dlg" key ctrl+a
xdotool type "$work/sorted.kvr"
sleep 0.3
xdotool key Return
for _ in $(seq 1 50); do [ -s "$work/sorted.kvr" ] && break; sleep 0.1; done
[ "$(stat -c %s "$work/sorted.kvr" 2>/dev/null)" = 1080 ] || fail "the sort wrote no file"

"$xclose" "$frame"
expect_exit "$pid" 0 "its window was closed"

# Without the picture beside it, the frame shows a plain client.
mkdir -p "$work/bin"
cp "$prog" "$work/bin/kelvoratools"
"$work/bin/kelvoratools" &
pid=$!
frame=$(wait_window "Outils Kelvora") || fail "no frame without the picture"
shot "$frame" frame_without_sky
"$xclose" "$frame"
expect_exit "$pid" 0 "its window was closed"
echo "frame, menu, boxes and dialogs seen"
