# Shared steps of the GUI tests; sourced, not run.

# A temporary work folder with the user settings redirected into it, removed at exit.
gui_setup() {
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    export XDG_CONFIG_HOME="$work/config"
    export GSETTINGS_BACKEND=memory
    # make test-sanitize sets the suppressions; a script run by hand on a sanitizer build gets the same.
    : "${LSAN_OPTIONS:=suppressions=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/scripts/lsan-suppressions.txt:print_suppressions=0}"
    export LSAN_OPTIONS
}

# expect_exit PID CODE WHAT: waits up to 30 s (a sanitizer build's exit checks take long
# under load) for the program to end with CODE.
expect_exit() {
    local pid="$1" expected="$2" what="$3" rc
    for _ in $(seq 1 300); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        echo "the program did not end after $what"
        kill -9 "$pid"
        exit 1
    fi
    wait "$pid"
    rc=$?
    [ "$rc" -eq "$expected" ] || { echo "exit code $rc, expected $expected"; exit 1; }
}

# A program folder with the program, the ephemeris modules and the default data beside it, so
# that start-up finds everything it checks: install_program PROGRAM FOLDER
install_program() {
    local prog="$1" folder="$2"
    mkdir -p "$folder/stars" "$folder/countries" "$folder/tcltkscript" "$folder/db/sqlite" \
             "$folder/txtinterpretation/fr"
    cp "$prog" "$folder/kelvora"
    cp "$(dirname "$prog")"/lib*.so "$folder/"
    : > "$folder/stars/stars.skvr"
    : > "$folder/db/sqlite/kelvoradb.ini"
    for id in 1 2 3; do
        printf '<a name="a%s">Texte %s</a>\n' "$id" "$id" > "$folder/txtinterpretation/fr/inter_fr$id.txt"
    done
}

# The user settings naming $work/private and $work/horoscopes.
store_folders() {
    mkdir -p "$XDG_CONFIG_HOME/kelvora" "$work/private" "$work/horoscopes"
    cat > "$XDG_CONFIG_HOME/kelvora/registry.ini" <<INI
[SOFTWARE\\KELVORA_COMPANY\\Kelvora_FR\\2.4.9]
private_dir=$work/private
horoscopes_dir=$work/horoscopes
INI
}

# screenshot WINDOW NAME: what the screen shows of the window, as $KV_SCREENSHOT_DIR/NAME.png.
screenshot() {
    [ -n "${KV_SCREENSHOT_DIR:-}" ] || return 0
    mkdir -p "$KV_SCREENSHOT_DIR"
    local X Y WIDTH HEIGHT SCREEN WINDOW
    eval "$(xdotool getwindowgeometry --shell "$1" 2>/dev/null)" || return 0
    import -silent -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$KV_SCREENSHOT_DIR/$2.png"
}

# run_to_main_window PROGRAM BOXES NAME [ARGUMENTS...]: starts the program, answers each start-up box with
# Return (its title appended to the file BOXES, its picture saved as NAME_box<n>), and waits for
# the main window "Kelvora" and a second more, for the boxes shown over it. Sets pid and win;
# fails when no main window appears in 20 s.
run_to_main_window() {
    local prog="$1" boxes="$2" name="$3" seen=" " n=0 settle=0 w title
    shift 3
    : > "$boxes"
    "$prog" "$@" &
    pid=$!
    win=""
    for _ in $(seq 1 220); do
        for w in $(xdotool search --onlyvisible --pid "$pid" --name '.' 2>/dev/null); do
            title=$(xdotool getwindowname "$w" 2>/dev/null)
            if [ "$title" = "Kelvora" ]; then
                win="$w"
            elif [ -n "$title" ] && [ "$title" != "kelvora" ] && [[ "$seen" != *" $w "* ]]; then
                seen="$seen$w "
                n=$((n + 1))
                echo "$title" >> "$boxes"
                sleep 0.2
                screenshot "$w" "${name}_box$n"
                xdotool windowfocus --sync "$w" key Return 2>/dev/null
            fi
        done
        if [ -n "$win" ]; then
            settle=$((settle + 1))
            [ "$settle" -gt 10 ] && return 0
        fi
        sleep 0.1
    done
    [ -n "$win" ] && return 0
    echo "no window titled Kelvora appeared; boxes:"
    cat "$boxes"
    kill "$pid" 2>/dev/null
    return 1
}

# expect_boxes BOXES EXPECTED...: the titles of the boxes shown, in order.
expect_boxes() {
    local boxes="$1"
    shift
    local expected
    expected=$(printf '%s\n' "$@")
    [ $# -eq 0 ] && expected=""
    if [ "$(cat "$boxes")" != "$expected" ]; then
        echo "boxes shown:"
        cat "$boxes"
        echo "expected:"
        printf '%s\n' "$@"
        return 1
    fi
}

# wait_window TITLE: prints the program's ($pid) visible window of that exact title, waited for
# up to 30 s; fails when none appears.
wait_window() {
    local w
    for _ in $(seq 1 300); do
        for w in $(xdotool search --onlyvisible --pid "$pid" --name '.' 2>/dev/null); do
            [ "$(xdotool getwindowname "$w" 2>/dev/null)" = "$1" ] && { echo "$w"; return 0; }
        done
        sleep 0.1
    done
    return 1
}

# wait_closed WINDOW: waits up to 10 s for the window to leave the screen; fails when it stays.
wait_closed() {
    for _ in $(seq 1 100); do
        xdotool search --onlyvisible --pid "$pid" --name '.' 2>/dev/null | grep -qx "$1" || return 0
        sleep 0.1
    done
    return 1
}
