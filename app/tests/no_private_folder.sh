#!/usr/bin/env bash
# First start with no stored private folder and none beside the program: the folder prompt
# appears; cancelling it gives the fatal box, and the program ends with exit code 1.
set -u
source "$(dirname "$0")/gui_common.sh"
gui_setup
cp "$1" "$work/kelvora"

wait_window() {  # pid, title pattern
    local w=""
    for _ in $(seq 1 150); do
        w=$(xdotool search --onlyvisible --pid "$1" --name "$2" 2>/dev/null | head -n 1)
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.1
    done
    return 1
}

"$work/kelvora" &
pid=$!
prompt=$(wait_window "$pid" "répertoire privée") || { echo "no folder prompt"; kill -9 "$pid"; exit 1; }
xdotool windowfocus --sync "$prompt" key Escape
box=$(wait_window "$pid" "Erreur Fatale") || { echo "no fatal box after cancelling"; kill -9 "$pid"; exit 1; }
xdotool windowfocus --sync "$box" key Return
expect_exit "$pid" 1 "the fatal box"
if [ -e "$XDG_CONFIG_HOME/kelvora/registry.ini" ] && grep -q private_dir "$XDG_CONFIG_HOME/kelvora/registry.ini"; then
    echo "a private folder was stored"
    exit 1
fi
echo "prompt, fatal box, exit code 1"
