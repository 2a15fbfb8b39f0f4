#!/usr/bin/env bash
# As a new user would: F2 opens the chart of the present moment in a results and a wheel page,
# "&Fichier" opens with the recent files under its commands, and quitting asks about the new
# chart, which was never saved.
#   new_user.sh PROGRAM XCLOSE STAND_IN_LIBRARY CHART_FILE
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
cp "$chart" "$work/horoscopes/x.xml"
boxes="$work/boxes"
cd "$work"

run_to_main_window "$work/bin/kelvora" "$boxes" new_user_first_run || exit 1
"$xclose" "$win"
expect_exit "$pid" 0 "its window was closed"
printf '%s\r\n' "$work/horoscopes/x.xml" > "$work/private/last_files.ini"

run_to_main_window "$work/bin/kelvora" "$boxes" new_user || exit 1
xdotool windowfocus --sync "$win" key F2
sleep 2
screenshot "$win" new_user_chart_for_now
xdotool windowfocus --sync "$win" key alt+f
sleep 1
# The menu is a window of its own: the whole screen shows it over the frame.
[ -n "${KV_SCREENSHOT_DIR:-}" ] && import -silent -window root "$KV_SCREENSHOT_DIR/new_user_file_menu.png"
xdotool key Escape
sleep 0.5

# The chart for now is modified: quitting asks first, with No as the default answer.
ask_to_quit() {
    "$xclose" "$win"
    question=""
    for _ in $(seq 1 50); do
        for w in $(xdotool search --onlyvisible --pid "$pid" --name '.' 2>/dev/null); do
            [ "$(xdotool getwindowname "$w")" = "Confirmation" ] && question="$w"
        done
        [ -n "$question" ] && break
        sleep 0.1
    done
    [ -n "$question" ] || { echo "no question about the unsaved chart for now"; kill "$pid"; exit 1; }
}
ask_to_quit
screenshot "$question" new_user_quit_question
xdotool windowfocus --sync "$question" key Return
sleep 1
kill -0 "$pid" 2>/dev/null || { echo "Return quit: No is not the default answer"; exit 1; }
# Yes is the other button: Tab moves to it.
ask_to_quit
xdotool windowfocus --sync "$question" key Tab Return
expect_exit "$pid" 0 "quitting was confirmed"
echo "chart for now opened, recent files shown, quitting asked about the new chart"
