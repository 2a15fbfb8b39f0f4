#!/usr/bin/env bash
# A Tk script from the script submenu runs in its own window; closing the main window meanwhile
# is refused with its box, and once the script has destroyed its window the program closes with
# exit code 0.
#   tk_script_close.sh PROGRAM XCLOSE TESSIL_LIBRARY TK_HOST
set -u
prog="$1"
xclose="$2"
library="$3"
tkhost="$4"
source "$(dirname "$0")/gui_common.sh"
gui_setup
store_folders
install_program "$prog" "$work/bin"
cp "$library" "$work/bin/libtessil.so"
cp "$tkhost" "$work/bin/kelvora-tk"
mkdir -p "$work/scripts"
cat > "$work/scripts/fenetre.tk" <<'TK'
wm title . kv-tk-close
wm geometry . +700+500
button .b -text Terminer -command {destroy .}
pack .b -padx 30 -pady 20
after 4000 {set f [open marker.txt w]; close $f; destroy .}
TK
printf '#menu position; filename; menu txt; TCL or TK\r\n0; %s; Fenêtre Tk; TK\r\n' \
    "$work/scripts/fenetre.tk" > "$work/private/menu_tcl_tk.ini"
boxes="$work/boxes"
cd "$work"

run_to_main_window "$work/bin/kelvora" "$boxes" tk_script_close || exit 1

# "&Interprétation", its third item "Menu personnalisable...", the submenu's first entry.
xdotool windowfocus --sync "$win" key alt+i
sleep 0.5
xdotool key Down Down Right
sleep 0.5
[ -n "${KV_SCREENSHOT_DIR:-}" ] && import -silent -window root "$KV_SCREENSHOT_DIR/tk_script_close_menu.png"
xdotool key Return
script=""
for _ in $(seq 1 100); do
    script=$(xdotool search --name '^kv-tk-close$' 2>/dev/null | head -n 1)
    [ -n "$script" ] && break
    sleep 0.1
done
[ -n "$script" ] || { echo "the Tk script's window did not appear"; kill "$pid"; exit 1; }
sleep 0.3
screenshot "$script" tk_script_close_script_window

# Closing is refused while the script runs: its box, and the program goes on.
"$xclose" "$win"
refusal=""
for _ in $(seq 1 50); do
    for w in $(xdotool search --onlyvisible --pid "$pid" --name '^Erreur$' 2>/dev/null); do
        refusal="$w"
    done
    [ -n "$refusal" ] && break
    sleep 0.1
done
[ -n "$refusal" ] || { echo "closing during the run showed no box"; kill "$pid"; exit 1; }
sleep 0.2
screenshot "$refusal" tk_script_close_refused
xdotool windowfocus --sync "$refusal" key Return
sleep 0.3
kill -0 "$pid" 2>/dev/null || { echo "the program ended during the run"; exit 1; }

for _ in $(seq 1 100); do
    [ -e "$work/scripts/marker.txt" ] && break
    sleep 0.1
done
[ -e "$work/scripts/marker.txt" ] || { echo "the script did not end"; kill "$pid"; exit 1; }
sleep 0.5

"$xclose" "$win"
expect_exit "$pid" 0 "its window was closed after the Tk run"
echo "Tk script run from its menu, closing refused meanwhile, closed after it"
