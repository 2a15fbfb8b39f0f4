#!/usr/bin/env bash
# Everyday use leaves the toolkit silent: the program of the build's program folder, started by a
# new user (the options file's box), casts the chart for now (F2), opens the new-chart dialog and
# its help ("&Aide"), casts a chart for now from the dialog ("Pour &maintenant", then OK) and
# quits, answering the question about the unsaved charts. Its standard error holds no GTK, GDK
# or GLib critical and no GTK warning.
#   toolkit_messages.sh PROGRAM XCLOSE
set -u
prog="$1"
xclose="$2"
source "$(dirname "$0")/gui_common.sh"
gui_setup
store_folders
boxes="$work/boxes"
errors="$work/stderr"

fail() {
    echo "$1"
    kill "$pid" 2>/dev/null
    cat "$errors"
    exit 1
}

run_to_main_window "$prog" "$boxes" toolkit_messages 2>"$errors" || exit 1
expect_boxes "$boxes" "Création fichier" || fail "unexpected start-up boxes"
xdotool windowfocus --sync "$win" key F2
sleep 2

# "Nouvelle carte...", the first item of the first menu (F10; Alt+F is shared with "&Fenêtres").
xdotool windowfocus --sync "$win" key F10
wait_window kelvora >/dev/null || fail "F10 opened no menu"
xdotool key Down Return
dialog=$(wait_window "Nouvelle carte") || fail "the new-chart dialog did not open"
sleep 0.5
screenshot "$dialog" toolkit_messages_new_chart
xdotool windowfocus --sync "$dialog" key alt+a
help=$(wait_window "Aide de Kelvora") || fail "the dialog's help did not open"
sleep 1
screenshot "$help" toolkit_messages_help
xdotool windowfocus --sync "$help" key Escape
wait_closed "$help" || fail "Escape did not close the help"
# Return is OK.
xdotool windowfocus --sync "$dialog" key alt+m
sleep 0.5
xdotool key Return
wait_closed "$dialog" || fail "OK did not cast the chart"
sleep 1
screenshot "$win" toolkit_messages_charts

"$xclose" "$win"
question=$(wait_window "Confirmation") || fail "no question about the unsaved charts"
sleep 0.3
screenshot "$question" toolkit_messages_quit_question
xdotool windowfocus --sync "$question" key Tab Return
expect_exit "$pid" 0 "quitting was confirmed"

if grep -E -- '-CRITICAL \*\*|Gtk-WARNING \*\*' "$errors"; then
    echo "the toolkit reported the lines above"
    exit 1
fi
echo "chart for now, new-chart dialog, its help and the quit question: the toolkit stayed silent"
