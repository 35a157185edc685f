#!/bin/sh
# Stands in for the emulator: keeps the command tail it was given (the launcher's host-program route splits
# it at blanks), the option file as it found it, and how many windows of the launcher were on the screen
# while it ran.
printf '%s\n' "$*" >TAIL.TXT
cp FMSX.CFG SEEN.CFG
if [ -n "${DISPLAY:-}" ] && command -v xdotool >/dev/null 2>&1; then
  timeout 5 xdotool search --onlyvisible --name '^Tolvex$' 2>/dev/null | wc -l >SHOWN.TXT
fi
