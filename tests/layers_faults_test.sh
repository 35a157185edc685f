#!/usr/bin/env bash
# The layer check itself: in a small tree of its own, clean includes and links pass, and each kind of
# include or link against the layers is caught alone.
set -uo pipefail
check=$(cd "$(dirname "$0")" && pwd)/layers_test.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Builds a tree whose one file FILE holds LINE, beside files that include only downward: the layers, and
# the platform's rooms under its facade.
tree() {
  rm -rf "$work/tree"
  mkdir -p "$work/tree"/{launcher,screen,model,dialogs,gui,tools/replay} \
    "$work/tree"/platform/{text,devices,host,dos,run,sdl/x11,headless}
  printf '#include "screen/a.h"\n#include "platform/sdl/a.h"\n' >"$work/tree/launcher/main.cpp"
  printf '#include "model/a.h"\n#include "dialogs/a.h"\n' >"$work/tree/screen/a.h"
  printf '#include "model/a.h"\n#include "gui/a.h"\n' >"$work/tree/dialogs/a.h"
  printf '#include "platform/dos/dos_view.h"\n#include <expat.h>\n#include <string>\n' >"$work/tree/model/a.h"
  printf '#include "platform/a.h"\n#include "platform/text/a.h"\n' >"$work/tree/gui/a.h"
  printf '#include "platform/run/a.h"\n#include "platform/devices/a.h"\n#include <string>\n' >"$work/tree/platform/a.h"
  printf '#include "platform/dos/a.h"\n#include "platform/host/a.h"\n' >"$work/tree/platform/run/a.h"
  printf '#include "platform/host/a.h"\n#include "platform/text/a.h"\n' >"$work/tree/platform/dos/a.h"
  printf '#include "platform/text/a.h"\n' >"$work/tree/platform/devices/a.h"
  printf '#include "platform/text/a.h"\n#include <unistd.h>\n#include <sys/stat.h>\n' >"$work/tree/platform/host/a.h"
  printf '#include <cstdint>\n' >"$work/tree/platform/text/a.h"
  printf '#include "platform/a.h"\n#include "platform/sdl/x11/a.h"\n#include <SDL.h>\n' >"$work/tree/platform/sdl/a.h"
  printf '#include "platform/devices/a.h"\n#include <X11/Xlib.h>\n' >"$work/tree/platform/sdl/x11/a.h"
  printf '#include "platform/a.h"\n#include <png.h>\n' >"$work/tree/platform/headless/a.h"
  printf '#include "launcher/a.h"\n#include "platform/headless/a.h"\n' >"$work/tree/tools/replay/a.h"
  printf '%s\n' 'tolvex_folder_library(tolvex_platform_text platform/text)' \
    'tolvex_folder_library(tolvex_platform_devices platform/devices LINK tolvex_platform_text)' \
    'tolvex_folder_library(tolvex_platform_host platform/host LINK tolvex_platform_text Threads::Threads)' \
    'tolvex_folder_library(tolvex_platform_dos platform/dos LINK tolvex_platform_host tolvex_platform_text)' \
    'tolvex_folder_library(tolvex_platform_run platform/run LINK tolvex_platform_dos tolvex_platform_host)' \
    'tolvex_folder_library(tolvex_platform platform LINK tolvex_platform_run tolvex_platform_devices)' \
    'tolvex_folder_library(tolvex_sdl_x11 platform/sdl/x11 LINK tolvex_platform_devices X11::X11)' \
    'tolvex_folder_library(tolvex_sdl platform/sdl LINK tolvex_platform tolvex_sdl_x11)' \
    'tolvex_folder_library(tolvex_gui gui LINK tolvex_platform)' \
    'tolvex_folder_library(tolvex_model model LINK tolvex_platform EXPAT::EXPAT)' \
    'tolvex_folder_library(tolvex_dialogs dialogs LINK tolvex_gui tolvex_model)' \
    'tolvex_folder_library(tolvex_screen screen LINK tolvex_dialogs tolvex_model)' \
    'tolvex_folder_library(tolvex_launcher launcher EXCLUDE main.cpp LINK tolvex_screen)' \
    'tolvex_folder_library(tolvex_replay tools/replay EXCLUDE main.cpp LINK tolvex_launcher)' >"$work/tree/CMakeLists.txt"
  if [ $# -eq 2 ]; then
    printf '%s\n' "$2" >>"$work/tree/$1"
  fi
}

failed=0
tree
if ! "$check" "$work/tree" >/dev/null 2>&1; then
  echo "a tree of downward includes was refused:"
  "$check" "$work/tree"
  failed=1
fi
faults=(
  'model/a.h|#include "screen/a.h"'
  'screen/a.h|#include "launcher/run_launcher.h"'
  'gui/a.h|#include "dialogs/a.h"'
  'platform/a.h|#include "gui/a.h"'
  'platform/headless/a.h|#include "platform/sdl/a.h"'
  'dialogs/a.h|#include "tests/helper.h"'
  'screen/a.h|#include "tools/replay/a.h"'
  'gui/a.h|#include <SDL.h>'
  'model/a.h|#include <sys/stat.h>'
  'platform/a.h|#include <X11/Xlib.h>'
  'CMakeLists.txt|tolvex_folder_library(tolvex_gui gui LINK tolvex_dialogs)'
  # the model stands beside the toolkit, on the platform alone
  'model/a.h|#include "dialogs/a.h"'
  'model/a.h|#include "gui/a.h"'
  'CMakeLists.txt|tolvex_folder_library(tolvex_model model LINK tolvex_dialogs)'
  # a room including or linking one above it, or a sibling
  'platform/host/a.h|#include "platform/dos/a.h"'
  'platform/dos/a.h|#include "platform/run/a.h"'
  'platform/run/a.h|#include "platform/a.h"'
  'platform/text/a.h|#include "platform/host/a.h"'
  'platform/devices/a.h|#include "platform/host/a.h"'
  'platform/sdl/x11/a.h|#include "platform/sdl/a.h"'
  'CMakeLists.txt|tolvex_folder_library(tolvex_platform_host platform/host LINK tolvex_platform_dos)'
  # POSIX outside host/, and the back ends' libraries in a room
  'platform/dos/a.h|#include <sys/stat.h>'
  'platform/run/a.h|#include <unistd.h>'
  'platform/a.h|#include <signal.h>'
  'platform/headless/a.h|#include <fcntl.h>'
  'platform/host/a.h|#include <SDL.h>'
)
for fault in "${faults[@]}"; do
  tree "${fault%%|*}" "${fault#*|}"
  if "$check" "$work/tree" >/dev/null 2>&1; then
    echo "not caught: ${fault%%|*} with ${fault#*|}"
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "the layer check passes a clean tree and catches ${#faults[@]} faults"
exit "$failed"
