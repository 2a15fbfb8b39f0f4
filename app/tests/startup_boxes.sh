#!/usr/bin/env bash
# The start-up boxes, as a user sees them: with the program installed and its folders set, two
# interpretation files removed since the list was made give two "file not found" boxes naming
# them and then the interpretation box; a missing libtessil.so gives one box; the main window
# "Kelvora" opens after them. With the library and the files in place, no box at all.
#   startup_boxes.sh PROGRAM XCLOSE TESSIL_LIBRARY
set -u
prog="$1"
xclose="$2"
library="$3"
source "$(dirname "$0")/gui_common.sh"
gui_setup
store_folders
install_program "$prog" "$work/bin"
rm -f "$work/bin/libtessil.so"
boxes="$work/boxes"
tessil="GetLastError: libtessil.so"
not_found="Vérifier votre configuration. Fichier non trouvé:"

run_to_main_window "$work/bin/kelvora" "$boxes" startup_first_run || exit 1
"$xclose" "$win"
expect_exit "$pid" 0 "its window was closed"
expect_boxes "$boxes" "Création fichier" "$tessil" || exit 1

rm "$work/bin/txtinterpretation/fr/inter_fr2.txt" "$work/bin/txtinterpretation/fr/inter_fr3.txt"
run_to_main_window "$work/bin/kelvora" "$boxes" startup_missing || exit 1
screenshot "$win" startup_main_window
"$xclose" "$win"
expect_exit "$pid" 0 "its window was closed"
expect_boxes "$boxes" "$tessil" "$not_found" "$not_found" "Vérifier votre configuration" || exit 1

install_program "$prog" "$work/bin"
cp "$library" "$work/bin/libtessil.so"
run_to_main_window "$work/bin/kelvora" "$boxes" startup_complete || exit 1
"$xclose" "$win"
expect_exit "$pid" 0 "its window was closed"
expect_boxes "$boxes" || exit 1
echo "start-up boxes as expected"
