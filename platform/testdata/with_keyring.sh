#!/usr/bin/env bash
# Runs a command beside a secret service of its own: inside a private session bus (run this
# under dbus-run-session), a gnome-keyring daemon with a new, unlocked login keyring in a
# temporary home. The daemon ends with the session.
set -euo pipefail
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/run
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
# A password on standard input creates the login keyring, unlocked: the default collection.
printf 'kelvora-test' | gnome-keyring-daemon --daemonize --login >/dev/null
eval "$(gnome-keyring-daemon --start --components=secrets)"
export GNOME_KEYRING_CONTROL
for _ in $(seq 100); do
  [ -e "$XDG_DATA_HOME/keyrings/login.keyring" ] && break
  sleep 0.1
done
"$@"
