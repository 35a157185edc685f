# A test that runs a program in a real window on a private X server of its own, through the window-test
# library (window_lib.sh); skipped (77) when an X tool is missing:
#   tolvex_window_test(NAME SCRIPT [ARGS argument...] [TIMEOUT seconds] [ENVIRONMENT VAR=value...])
function(tolvex_window_test name script)
  cmake_parse_arguments(ARG "" "TIMEOUT" "ARGS;ENVIRONMENT" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set(environment "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/window/lsan.supp:print_suppressions=0")
  list(APPEND environment ${ARG_ENVIRONMENT})
  add_test(NAME ${name} COMMAND ${script} ${ARG_ARGS})
  set_tests_properties(${name} PROPERTIES
    LABELS window
    SKIP_RETURN_CODE 77
    TIMEOUT ${ARG_TIMEOUT}
    ENVIRONMENT "${environment}")
endfunction()
