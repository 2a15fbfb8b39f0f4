#!/usr/bin/env bash
# The program in the build's program folder, with the default data the build put beside it,
# started as by a new user: the only start-up box is the options file's creation (no folder or
# file is reported missing), and the options name the wheel's background image, a JPEG there.
#   shipped_data.sh PROGRAM XCLOSE
set -u
prog="$1"
xclose="$2"
here="$(dirname "$0")"
source "$here/gui_common.sh"
gui_setup
store_folders
boxes="$work/boxes"

run_to_main_window "$prog" "$boxes" shipped_first_run || exit 1
screenshot "$win" shipped_first_run_main_window
"$xclose" "$win"
expect_exit "$pid" 0 "its window was closed"
expect_boxes "$boxes" "Création fichier" || exit 1

image="$(cd "$(dirname "$prog")" && pwd)/images/fond_cdc.jpg"
/usr/bin/python3 "$here/options_display.py" "$work/private/options.kvr" "image=$image" >/dev/null \
    || { echo "the options do not name $image"; exit 1; }
[ "$(head -c 3 "$image" | od -An -tx1 | tr -d ' ')" = "ffd8ff" ] || { echo "$image is not a JPEG"; exit 1; }

# Started again: the same folders and files, no box at all.
run_to_main_window "$prog" "$boxes" shipped_second_run || exit 1
"$xclose" "$win"
expect_exit "$pid" 0 "its window was closed"
expect_boxes "$boxes" || exit 1
echo "first run on the shipped data as expected"
