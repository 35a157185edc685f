#!/usr/bin/env bash
# Starting and ending the program leaves no process behind and starts no bus daemon: on a desktop without
# a session bus (no address, no bus socket in the runtime folder) the program runs under a reaper that
# gets back every process it starts, with a dbus-launch on PATH that notes it was asked to start a bus.
source "$(dirname "$0")/replay_session.sh"

reaper=$(dirname "$x_client")/e2e_reaper
[ -x "$reaper" ] || fail "no e2e_reaper beside $x_client"
mkdir -p "$work/bin" "$work/runtime"
chmod 700 "$work/runtime"
cat >"$work/bin/dbus-launch" <<SCRIPT
#!/bin/sh
echo "\$*" >>"$work/dbus-launch-ran"
exit 1
SCRIPT
chmod +x "$work/bin/dbus-launch"
unset DBUS_SESSION_BUS_ADDRESS
export XDG_RUNTIME_DIR="$work/runtime"
export PATH="$work/bin:$PATH"

make_run_folder
run_replay
program_wrapper=("$reaper")
start_program 600 80 start.png
point_at 600 20
expect_screen start.png
xdo key Escape || fail "xdotool could not type"
expect_screen quit.png
xdo key Return || fail "xdotool could not type"
expect_exit
[ ! -e "$work/dbus-launch-ran" ] || fail "the program asked dbus-launch for a bus: $(cat "$work/dbus-launch-ran")"
echo "no stray processes passed on $DISPLAY"
