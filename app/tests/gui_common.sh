# Shared steps of the GUI tests; sourced, not run.

# A temporary work folder with the user settings redirected into it, removed at exit.
gui_setup() {
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    export XDG_CONFIG_HOME="$work/config"
    export GSETTINGS_BACKEND=memory
    export LSAN_OPTIONS="suppressions=$(dirname "${BASH_SOURCE[0]}")/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
}

# expect_exit PID CODE WHAT: waits up to 10 s for the program to end with CODE.
expect_exit() {
    local pid="$1" expected="$2" what="$3" rc
    for _ in $(seq 1 100); do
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
