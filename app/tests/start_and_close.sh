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
    mkdir -p "$XDG_CONFIG_HOME/kelvora" "$work/private" "$work/horoscopes"
    cat > "$registry" <<INI
[SOFTWARE\\KELVORA_COMPANY\\Kelvora_FR\\2.4.9]
private_dir=$work/private
horoscopes_dir=$work/horoscopes
INI
fi

"$prog" &
pid=$!
# Start-up may show information or warning boxes first (options created, data folders
# missing): each is answered with Return until the main window appears.
win=""
for _ in $(seq 1 200); do
    for w in $(xdotool search --onlyvisible --pid "$pid" --name '.' 2>/dev/null); do
        name=$(xdotool getwindowname "$w" 2>/dev/null)
        if [ "$name" = "Kelvora" ]; then
            win="$w"
        elif [ -n "$name" ] && [ "$name" != "kelvora" ]; then
            echo "answering a start-up box: $name"
            xdotool windowfocus --sync "$w" key Return 2>/dev/null
        fi
    done
    [ -n "$win" ] && break
    sleep 0.1
done
if [ -z "$win" ]; then
    echo "no window titled Kelvora appeared"
    kill "$pid" 2>/dev/null
    exit 1
fi
"$xclose" "$win"
expect_exit "$pid" 0 "its window was closed"
if [ "$mode" = "--first-run" ]; then
    grep -qx "private_dir=$work/bin/private" "$registry" && grep -qx "horoscopes_dir=$work/bin/horoscopes" "$registry" \
        || { echo "the folders beside the program were not stored:"; cat "$registry"; exit 1; }
fi
echo "window found and closed, exit code 0"
