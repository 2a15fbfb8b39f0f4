#!/usr/bin/env bash
# The program folder as the build made it, started by a new user with no user settings at all
# (no registry file, no private folder named anywhere): the empty "private" and "horoscopes"
# folders beside the program become the two folder settings without a prompt, the options
# file's creation is the only box, then the main window opens.
#   as_built_first_run.sh PROGRAM XCLOSE
set -u
prog="$1"
xclose="$2"
source "$(dirname "$0")/gui_common.sh"
gui_setup
bin="$(cd "$(dirname "$prog")" && pwd)"
for sub in private horoscopes; do
    [ -d "$bin/$sub" ] || { echo "the build made no $sub folder beside the program"; exit 1; }
done

# The build's program folder seen from a copy of the program, so that this first start fills
# its own private folder: every other entry is the build's, linked.
mkdir -p "$work/bin/private" "$work/bin/horoscopes"
for entry in "$bin"/*; do
    name="$(basename "$entry")"
    case "$name" in
        kelvora) cp "$entry" "$work/bin/kelvora" ;;
        private | horoscopes) ;;
        *) ln -s "$entry" "$work/bin/$name" ;;
    esac
done
[ ! -e "$XDG_CONFIG_HOME" ] || { echo "user settings exist before the first start"; exit 1; }
boxes="$work/boxes"

run_to_main_window "$work/bin/kelvora" "$boxes" as_built_first_run || exit 1
screenshot "$win" as_built_first_run_main_window
"$xclose" "$win"
expect_exit "$pid" 0 "its window was closed"
expect_boxes "$boxes" "Création fichier" || exit 1

registry="$XDG_CONFIG_HOME/kelvora/registry.ini"
grep -qx "private_dir=$work/bin/private" "$registry" &&
    grep -qx "horoscopes_dir=$work/bin/horoscopes" "$registry" ||
    { echo "the folders beside the program were not stored:"; cat "$registry"; exit 1; }
[ -s "$work/bin/private/options.kvr" ] || { echo "no options file in the private folder"; exit 1; }
echo "first start of the program folder as built: one box, then the main window"
