#!/usr/bin/env bash
# Chart files named on the command line: "kelvora x.xml /p -q missing.xml" opens x.xml in its
# results and wheel pages, takes "/p" and "-q" for options, reports the missing file in the
# chart loader's box, and closes without a question (nothing was changed).
#   chart_windows.sh PROGRAM XCLOSE TESSIL_LIBRARY CHART_FILE
set -u
prog="$1"
xclose="$2"
library="$3"
chart="$4"
source "$(dirname "$0")/gui_common.sh"
gui_setup
store_folders
install_program "$prog" "$work/bin"
cp "$library" "$work/bin/libtessil.so"
cp "$chart" "$work/x.xml"
boxes="$work/boxes"
cd "$work"

run_to_main_window "$work/bin/kelvora" "$boxes" chart_windows_first_run || exit 1
"$xclose" "$win"
expect_exit "$pid" 0 "its window was closed"

run_to_main_window "$work/bin/kelvora" "$boxes" chart_windows x.xml /p -q missing.xml || exit 1
screenshot "$win" chart_windows_main
"$xclose" "$win"
expect_exit "$pid" 0 "its window was closed"
expect_boxes "$boxes" "Impossible d'ouvrir le fichier:" || exit 1
echo "chart pages opened, missing file reported, closed"
