#!/usr/bin/env bash
# The home place was stored in daylight time; the system (TZ=Asia/Kolkata) is in standard time:
# the start shows the 3292 box ("Attention") once, options.kvr then holds state 1 and the
# system's offset, and the next start shows no box.
#   time_zone_change.sh PROGRAM XCLOSE TESSIL_LIBRARY
set -u
prog="$1"
xclose="$2"
library="$3"
here="$(dirname "$0")"
source "$here/gui_common.sh"
gui_setup
store_folders
install_program "$prog" "$work/bin"
cp "$library" "$work/bin/libtessil.so"
export TZ=Asia/Kolkata
boxes="$work/boxes"
options="$work/private/options.kvr"

start_and_close() {  # NAME
    run_to_main_window "$work/bin/kelvora" "$boxes" "$1" || exit 1
    "$xclose" "$win"
    expect_exit "$pid" 0 "its window was closed"
}

start_and_close time_zone_first_run
expect_boxes "$boxes" "Création fichier" || exit 1
/usr/bin/python3 "$here/options_time_zone.py" "$options" set 2 -6.5 || exit 1

start_and_close time_zone_changed
expect_boxes "$boxes" "Attention" || exit 1
/usr/bin/python3 "$here/options_time_zone.py" "$options" check 1 || exit 1

start_and_close time_zone_unchanged
expect_boxes "$boxes" || exit 1
echo "time-zone change shown once and stored"
