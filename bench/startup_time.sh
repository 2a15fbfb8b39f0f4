#!/usr/bin/env bash
# Time from launching kelvora to its main window on screen, with a configured private folder
# (options, lists and data in place, so that no start-up box waits for an answer). Run under
# Xvfb after a build:
#   xvfb-run -a -s "-screen 0 1280x1024x24 -noreset" bench/startup_time.sh [BUILD_DIR] [RUNS]
# Prints each run - the time on the clock and the processor time kelvora used until then - and
# the median and the slowest, in milliseconds. On a busy machine the clock time grows with the
# load; the processor time much less.
set -u
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$root/build}" && pwd)"
runs="${2:-10}"
source "$root/app/tests/gui_common.sh"
gui_setup
store_folders
install_program "$build/bin/kelvora" "$work/bin"
# The colour-square library, whose absence would show a box at each start.
cp "$build/bin/libtessil.so" "$work/bin/libtessil.so"

# A first start writes the options and the lists; it is not timed.
run_to_main_window "$work/bin/kelvora" "$work/boxes" bench_first_run || exit 1
"$build/tests/xclose" "$win"
expect_exit "$pid" 0 "its window was closed"

times=()
cpus=()
for run in $(seq 1 "$runs"); do
    start=$(date +%s%N)
    "$work/bin/kelvora" &
    pid=$!
    win=""
    until [ -n "$win" ]; do
        win=$(xdotool search --onlyvisible --pid "$pid" --name '^Kelvora$' 2>/dev/null | head -n 1)
        if ! kill -0 "$pid" 2>/dev/null; then echo "kelvora ended"; exit 1; fi
        [ -n "$win" ] || sleep 0.01
    done
    elapsed=$((($(date +%s%N) - start) / 1000000))
    cpu=$(awk -v tick="$(getconf CLK_TCK)" '{ print int(($14 + $15) * 1000 / tick) }' "/proc/$pid/stat")
    times+=("$elapsed")
    cpus+=("$cpu")
    echo "run $run: ${elapsed} ms (processor ${cpu} ms)"
    "$build/tests/xclose" "$win"
    expect_exit "$pid" 0 "its window was closed"
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
sorted_cpu=($(printf '%s\n' "${cpus[@]}" | sort -n))
echo "median ${sorted[$(((runs - 1) / 2))]} ms (processor ${sorted_cpu[$(((runs - 1) / 2))]} ms)," \
     "slowest ${sorted[$((runs - 1))]} ms over $runs starts; load average $(cut -d' ' -f1 /proc/loadavg)"
