#!/usr/bin/env bash
# First start with no stored private folder and none beside the program: the folder prompt
# appears; cancelling it gives the fatal box, and the program ends with exit code 1.
set -u
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME="$work/config"
export GSETTINGS_BACKEND=memory
export LSAN_OPTIONS="suppressions=$(dirname "$0")/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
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
for _ in $(seq 1 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "the program did not end after the fatal box"
    kill -9 "$pid"
    exit 1
fi
wait "$pid"
rc=$?
[ "$rc" -eq 1 ] || { echo "exit code $rc, expected 1"; exit 1; }
if [ -e "$XDG_CONFIG_HOME/kelvora/registry.ini" ] && grep -q private_dir "$XDG_CONFIG_HOME/kelvora/registry.ini"; then
    echo "a private folder was stored"
    exit 1
fi
echo "prompt, fatal box, exit code 1"
