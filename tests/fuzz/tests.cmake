# libFuzzer targets of the configuration and ROM database readers, the software database and the replay
# script parser, and their smoke runs: each fuzzer for 30 s on its seed corpus. The fuzzers are built in the
# fuzz build (TOLVEX_FUZZ, clang++). Any other build with clang++ at hand makes that build in its own
# fuzz/ folder as a test (fuzz_build) before the smoke runs; the sanitizer build leaves them out, as the
# fuzzers carry their own sanitizers.
set(tolvex_fuzzers option_file rom_database software_database replay_script)

if(TOLVEX_FUZZ)
  foreach(name ${tolvex_fuzzers})
    add_executable(${name}_fuzzer ${CMAKE_CURRENT_LIST_DIR}/${name}_fuzzer.cpp)
    target_link_libraries(${name}_fuzzer PRIVATE tolvex_monkey tolvex_replay)
    target_link_options(${name}_fuzzer PRIVATE -fsanitize=fuzzer)
    list(APPEND fuzzer_targets ${name}_fuzzer)
    add_test(NAME fuzz_${name}
             COMMAND ${CMAKE_CURRENT_LIST_DIR}/run-smoke $<TARGET_FILE:${name}_fuzzer>
                     ${CMAKE_CURRENT_LIST_DIR}/corpus/${name} ${CMAKE_CURRENT_BINARY_DIR}/fuzz-work/${name} 30)
    set_tests_properties(fuzz_${name} PROPERTIES LABELS fuzz TIMEOUT 300)
  endforeach()
  add_custom_target(tolvex_fuzzers DEPENDS ${fuzzer_targets})
  return()
endif()

find_program(TOLVEX_CLANGXX clang++)
if(TOLVEX_CLANGXX AND NOT TOLVEX_SANITIZE)
  set(fuzz_build ${CMAKE_BINARY_DIR}/fuzz)
  add_test(NAME fuzz_build
           COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DBUILD_DIR=${fuzz_build}
                   -DCLANGXX=${TOLVEX_CLANGXX} -P ${CMAKE_CURRENT_LIST_DIR}/build_fuzzers.cmake)
  set_tests_properties(fuzz_build PROPERTIES LABELS fuzz TIMEOUT 900 PROCESSORS 4 FIXTURES_SETUP fuzzers)
  foreach(name ${tolvex_fuzzers})
    add_test(NAME fuzz_${name}
             COMMAND ${CMAKE_CURRENT_LIST_DIR}/run-smoke ${fuzz_build}/tests/${name}_fuzzer
                     ${CMAKE_CURRENT_LIST_DIR}/corpus/${name} ${fuzz_build}/fuzz-work/${name} 30)
    set_tests_properties(fuzz_${name} PROPERTIES LABELS fuzz TIMEOUT 300 FIXTURES_REQUIRED fuzzers)
  endforeach()
endif()
