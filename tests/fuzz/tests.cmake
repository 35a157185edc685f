# libFuzzer smoke runs of the configuration and ROM database readers, the software database and the replay
# script parser, when clang++ is there. The fuzzers carry their own sanitizers, so the sanitizer build does
# not run them twice.
find_program(TOLVEX_CLANGXX clang++)
if(TOLVEX_CLANGXX AND NOT TOLVEX_SANITIZE)
  foreach(target option_file rom_database software_database replay_script)
    add_test(NAME fuzz_${target}
             COMMAND ${CMAKE_CURRENT_LIST_DIR}/run-smoke ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR}/fuzz ${target} 30)
    set_tests_properties(fuzz_${target} PROPERTIES LABELS fuzz TIMEOUT 600 ENVIRONMENT CLANGXX=${TOLVEX_CLANGXX})
  endforeach()
endif()
