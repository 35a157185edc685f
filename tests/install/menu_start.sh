# Starting an installed tolvex as the desktop's menu starts it: no terminal, HOME as given, the data
# folder under $work/home/data, SDL's dummy driver standing in for the display. Sourced by the install
# and package tests, which set $work and $program first.
#   start_from FOLDER PATH    starts it in FOLDER with that PATH; its process is $menu_pid
#   wait_for_folder FOLDER    until it works in FOLDER (false when it ended or took too long)
#   end_start                 ends it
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
