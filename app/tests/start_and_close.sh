#!/usr/bin/env bash
# Starts the program on the current X display, waits for its main window, closes it
# as a user would, and expects a clean exit.
#   start_and_close.sh PROGRAM XCLOSE            folders stored in the user settings
#   start_and_close.sh PROGRAM XCLOSE --first-run  no settings; "private" and "horoscopes"
#                                                  beside the program must be taken silently
set -u
prog="$1"
xclose="$2"
mode="${3:-}"
source "$(dirname "$0")/gui_common.sh"
gui_setup
registry="$XDG_CONFIG_HOME/kelvora/registry.ini"
if [ "$mode" = "--first-run" ]; then
    mkdir -p "$work/bin/private" "$work/bin/horoscopes"
    cp "$prog" "$work/bin/kelvora"
    prog="$work/bin/kelvora"
else
    store_folders
fi

# Start-up may show information or warning boxes first (options created, data folders
# missing): each is answered with Return until the main window appears.
run_to_main_window "$prog" "$work/boxes" start_and_close || exit 1
"$xclose" "$win"
expect_exit "$pid" 0 "its window was closed"
if [ "$mode" = "--first-run" ]; then
    grep -qx "private_dir=$work/bin/private" "$registry" && grep -qx "horoscopes_dir=$work/bin/horoscopes" "$registry" \
        || { echo "the folders beside the program were not stored:"; cat "$registry"; exit 1; }
fi
echo "window found and closed, exit code 0"
