# The monkey's own parts and the failing-seed regression scripts in one program; the monkey batch itself as
# a test of its own.
file(GLOB monkey_test_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
add_executable(test_tools_monkey ${monkey_test_sources})
target_link_libraries(test_tools_monkey PRIVATE tolvex_monkey tolvex_replay GTest::gtest GTest::gtest_main)
target_compile_definitions(test_tools_monkey PRIVATE
  TOLVEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  TOLVEX_REPLAY="$<TARGET_FILE:tolvex-replay>")
add_dependencies(test_tools_monkey tolvex-replay)
add_test(NAME test_tools_monkey COMMAND test_tools_monkey)
set_tests_properties(test_tools_monkey PROPERTIES LABELS unit TIMEOUT 600)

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
set_tests_properties(monkey_batch PROPERTIES LABELS scenario TIMEOUT 900)

