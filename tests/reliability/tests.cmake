# Reliability under abuse: the monkey's own parts, crash safety, hostile files and the failing-seed
# regression scripts in one program; the monkey batch itself as a test of its own.
add_executable(tolvex-save-loop ${CMAKE_CURRENT_LIST_DIR}/save_loop.cpp)
target_link_libraries(tolvex-save-loop PRIVATE tolvex_model)

file(GLOB reliability_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
add_executable(test_reliability ${reliability_sources})
target_link_libraries(test_reliability PRIVATE tolvex_monkey tolvex_replay tolvex_launcher GTest::gtest GTest::gtest_main)
target_compile_definitions(test_reliability PRIVATE
  TOLVEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  TOLVEX_REPLAY="$<TARGET_FILE:tolvex-replay>"
  TOLVEX_SAVE_LOOP="$<TARGET_FILE:tolvex-save-loop>")
add_dependencies(test_reliability tolvex-replay tolvex-save-loop)
add_test(NAME test_reliability COMMAND test_reliability)
set_tests_properties(test_reliability PROPERTIES TIMEOUT 600)

# The monkey batch, against this build's replay tool: the full batch in the sanitizer build (the one CI runs
# under ASan and UBSan), a short one in the others. make soak runs a longer one.
include(ProcessorCount)
ProcessorCount(tolvex_cores)
if(tolvex_cores EQUAL 0 OR tolvex_cores GREATER 8)
  set(tolvex_cores 8)
endif()
if(TOLVEX_SANITIZE)
  set(monkey_scripts 500)
  set(monkey_steps 2000)
else()
  set(monkey_scripts 40)
  set(monkey_steps 1000)
endif()
add_test(NAME monkey_batch
         COMMAND tolvex-monkey batch --replay $<TARGET_FILE:tolvex-replay> --scripts ${monkey_scripts}
                 --steps ${monkey_steps} --jobs ${tolvex_cores} --timeout 120
                 --failures ${CMAKE_BINARY_DIR}/monkey-failures)
set_tests_properties(monkey_batch PROPERTIES TIMEOUT 900)

# The hostile folders once more as an ordinary user, for whom a folder of mode 000 really cannot be read.
add_test(NAME test_reliability_unprivileged
         COMMAND ${CMAKE_SOURCE_DIR}/tests/run-unprivileged $<TARGET_FILE:test_reliability>
                 --gtest_filter=*Unreadable*)
set_tests_properties(test_reliability_unprivileged PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300)
