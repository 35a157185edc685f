#!/usr/bin/env bash
# Includes run one way, down the layers: a file may include its own folder's headers and those of the
# folders it stands on, never one above it; the platform's rooms are layers of their own. Above the
# platform no system header of the host (SDL, X11, POSIX) is included. Inside it only host/ includes POSIX
# headers, and none but the back ends knows SDL, X11 or libpng: sdl/ (with sdl/x11/) and headless/.
# The programs in tools/ and the tests stand on top of everything; nothing in the layers includes them.
# CMakeLists.txt's folder libraries link the same way.
#   tests/layers_test.sh [SOURCE_DIR]
set -uo pipefail
top=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$top" || exit 2

# Each layer folder and the folders its files may include, besides its own. The platform is rooms: the
# Machine facade in platform/ itself over run/, dos/, devices/, host/ and text/, and the two back ends
# over the facade.
rooms="platform platform/run platform/dos platform/devices platform/host platform/text"
declare -A below=(
  [launcher]="screen model dialogs gui $rooms platform/sdl platform/headless"
  [screen]="model dialogs gui $rooms"
  [dialogs]="model gui $rooms"
  [model]="$rooms"
  [gui]="$rooms"
  [platform/sdl]="platform/sdl/x11 $rooms"
  [platform/sdl/x11]="$rooms"
  [platform/headless]="$rooms"
  [platform]="platform/run platform/dos platform/devices platform/host platform/text"
  [platform/run]="platform/dos platform/host platform/text"
  [platform/dos]="platform/host platform/text"
  [platform/devices]="platform/text"
  [platform/host]="platform/text"
  [platform/text]=""
)
# The library headers in angle brackets that a layer above the platform may include: the model's XML
# reader and hash. Every other header there is C++'s own, which has no ".h".
above_platform_libraries=" expat.h nettle/sha1.h "

# The deepest layer folder that holds a path's folder: platform/dos/x.h is platform/dos, gui/x.h is gui.
deepest_layer() {
  local folder=$1
  while [ -n "$folder" ]; do
    if [ -n "${below[$folder]+set}" ]; then
      echo "$folder"
      return
    fi
    [[ $folder == */* ]] || return
    folder=${folder%/*}
  done
}

# The layer a file lies in; nothing for a file outside the layers (tools, tests, benches).
layer_of() {
  [[ $1 == */* ]] && deepest_layer "${1%/*}"
}

# The folder a quoted include names, for the rules of the layers: its layer, or else its top folder.
included_folder() {
  [[ $1 == */* ]] || return
  local layer
  layer=$(deepest_layer "${1%/*}")
  echo "${layer:-${1%%/*}}"
}

faults=0
checked=0
fault() {
  echo "$1" >&2
  faults=$((faults + 1))
}

files=$(git ls-files -- '*.cpp' '*.h' 2>/dev/null) || files=$(find . -name '*.cpp' -o -name '*.h' | sed 's|^\./||')
for file in $files; do
  from=$(layer_of "$file")
  [ -n "$from" ] || continue
  while IFS=: read -r number line; do
    checked=$((checked + 1))
    if [[ $line =~ \#[[:space:]]*include[[:space:]]*\"([^\"]+)\" ]]; then
      included=${BASH_REMATCH[1]}
      to=$(included_folder "$included")
      if [ -n "$to" ] && [ "$to" != "$from" ] && [[ " ${below[$from]} " != *" $to "* ]]; then
        fault "$file:$number: $from includes \"$included\", which is not below it"
      fi
    elif [[ $line =~ \#[[:space:]]*include[[:space:]]*\<([^\>]+\.h)\> ]]; then
      included=${BASH_REMATCH[1]}
      case $from in
        platform/sdl | platform/sdl/x11) ;;
        platform/headless)
          if [[ $included != png.h ]]; then
            fault "$file:$number: the headless back end includes <$included>; it knows libpng alone"
          fi
          ;;
        platform/host)
          if [[ $included == SDL* || $included == X11/* || $included == png.h ]]; then
            fault "$file:$number: the platform includes <$included>, which only its back ends know"
          fi
          ;;
        platform | platform/*)
          fault "$file:$number: $from includes <$included>; only platform/host/ asks the host"
          ;;
        *)
          if [[ $above_platform_libraries != *" $included "* ]]; then
            fault "$file:$number: $from includes <$included>, a host header only the platform may know"
          fi
          ;;
      esac
    fi
  done < <(grep -nE '^[[:space:]]*#[[:space:]]*include' "$file")
done

# The libraries follow the folders: each layer's library links only to the libraries of the layers below.
declare -A folder_of_library=()
declare -A links_of_library=()
if [ -f CMakeLists.txt ]; then
  while read -r library folder rest; do
    folder_of_library[$library]=$folder
    links_of_library[$library]=$(sed -nE 's/.*\bLINK (.*)$/\1/p' <<<"$rest")
  done < <(sed -nE 's/^tolvex_folder_library\(([^)]*)\).*/\1/p' CMakeLists.txt)
fi
for library in "${!folder_of_library[@]}"; do
  from=${folder_of_library[$library]}
  [ -n "${below[$from]+set}" ] || continue
  for linked in ${links_of_library[$library]}; do
    to=${folder_of_library[$linked]:-}
    if [ -n "$to" ] && [[ " ${below[$from]} " != *" $to "* ]]; then
      fault "CMakeLists.txt: $library ($from) links $linked ($to), which is not below it"
    fi
  done
done

if [ "$faults" -gt 0 ]; then
  echo "$faults fault(s) against the layers" >&2
  exit 1
fi
echo "includes and libraries run one way: $checked includes checked"
