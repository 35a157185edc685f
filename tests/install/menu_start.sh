# Starting an installed tolvex as the desktop's menu starts it: no terminal, HOME as given, the data
# folder under $work/home/data, SDL's dummy driver standing in for the display. Sourced by the install
# and package tests, which set $work and $program before calling them.
#   start_from FOLDER PATH    starts it in FOLDER with that PATH; its process is $menu_pid
#   wait_for_folder FOLDER    until it works in FOLDER (false when it ended or took too long)
#   end_start                 ends it
#   dos_clean_folder          a new folder in /tmp that DOS names as it stands, for $work
#   menu_exit_in_window FOLDER PATH   the same start in a window of its own, ended by Escape and Return
#   check_menu_start_folders  its ROM, disk and tape folders at home in the tolvex.cfg it leaves
start_from() {
  (cd "$1" && exec env HOME="$work/home" XDG_DATA_HOME="$work/home/data" PATH="$2" SDL_VIDEODRIVER=dummy \
    "$program" </dev/null >"$work/menu.out" 2>&1) &
  menu_pid=$!
}
working_folder_is() { [ "$(readlink "/proc/$menu_pid/cwd" 2>/dev/null)" = "$1" ]; }
wait_for_folder() {
  local tries=100
  while ((tries-- > 0)); do
    working_folder_is "$1" && return 0
    kill -0 "$menu_pid" 2>/dev/null || return 1
    sleep 0.05
  done
  return 1
}
end_start() {
  kill "$menu_pid" 2>/dev/null
  wait "$menu_pid" 2>/dev/null
}

# A new folder in /tmp whose name DOS shows as it stands (tv and six letters or digits, no other name in
# /tmp the same when case is ignored), so that its DOS path is C:\TMP\ and the name upper-cased.
dos_clean_folder() {
  local tries=20 folder
  while ((tries-- > 0)); do
    folder=$(mktemp -d /tmp/tvXXXXXX) || return 1
    if [ "$(ls -a /tmp | tr a-z A-Z | grep -c -x -F "$(basename "$folder" | tr a-z A-Z)")" -eq 1 ]; then
      echo "$folder"
      return 0
    fi
    rmdir "$folder"
  done
  return 1
}

# menu_exit_in_window FOLDER PATH: started as start_from does, but in a window on an X server of its own
# (it picks a free display), then ended as a user ends it: Escape, and Return for the question's "Yes".
# False when no window showed or the program did not end with 0; what it said is in $work/menu.out.
menu_exit_in_window() {
  local display status
  : >"$work/displayfd"
  Xvfb -nolisten tcp -screen 0 1600x1200x24 -displayfd 3 3>"$work/displayfd" >"$work/xvfb.log" 2>&1 &
  local xvfb_pid=$! tries=200
  while [ ! -s "$work/displayfd" ] && ((tries-- > 0)); do
    kill -0 "$xvfb_pid" 2>/dev/null || break
    sleep 0.05
  done
  display=:$(head -n 1 "$work/displayfd")
  if [ "$display" = : ]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    echo "no X server: $(cat "$work/xvfb.log")" >"$work/menu.out"
    return 1
  fi
  (cd "$1" && exec env -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME="$work/home" XDG_DATA_HOME="$work/home/data" \
    PATH="$2" DISPLAY="$display" "$program" </dev/null >"$work/menu.out" 2>&1) &
  menu_pid=$!
  local window
  window=$(DISPLAY=$display timeout 60 xdotool search --sync --onlyvisible --name '^Tolvex$' 2>/dev/null | head -n 1)
  status=1
  if [ -n "$window" ] && DISPLAY=$display timeout 10 xdotool windowfocus --sync "$window" &&
    DISPLAY=$display timeout 10 xdotool key Escape Return; then
    tries=200
    while kill -0 "$menu_pid" 2>/dev/null && ((tries-- > 0)); do
      sleep 0.05
    done
    if ! kill -0 "$menu_pid" 2>/dev/null; then
      wait "$menu_pid"
      status=$?
    fi
  fi
  end_start
  kill "$xvfb_pid" 2>/dev/null
  wait "$xvfb_pid" 2>/dev/null
  return "$status"
}

# The menu start's file selectors open first at home: started from the menu in a window and ended at
# once, it leaves that folder for ROMs, disks and tapes in the tolvex.cfg of its data folder ($work/home
# must be a folder of a clean DOS name, see dos_clean_folder). Fails the test (fail) otherwise; skipped
# with a line when there is no Xvfb or xdotool.
check_menu_start_folders() {
  if ! command -v Xvfb >/dev/null 2>&1 || ! command -v xdotool >/dev/null 2>&1; then
    echo "no Xvfb or xdotool: where the menu start's selectors open is not checked"
    return 0
  fi
  local config="$work/home/data/tolvex/tolvex.cfg" home_dos kind
  rm -f "$config"
  menu_exit_in_window "$work/home" "$work/bin:$PATH" ||
    fail "started from the menu in a window, the program did not end by Escape and Return: $(cat "$work/menu.out")"
  [ -f "$config" ] || fail "the menu start wrote no $config: $(ls -la "$work/home/data/tolvex")"
  home_dos="C:$(tr 'a-z/' 'A-Z\\' <<<"$work/home")\\"
  for kind in rpath dpath tpath; do
    grep -q -x -F -e "$kind $home_dos"$'\r' "$config" ||
      fail "the menu start's $kind is not the home folder $home_dos: $(cat -A "$config")"
  done
}
