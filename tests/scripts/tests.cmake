# Replay scenarios: the real launcher run by the tolvex-replay executable on the scripts of this folder.
file(GLOB scenario_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
add_executable(test_scripts ${scenario_sources})
target_link_libraries(test_scripts PRIVATE tolvex_headless tolvex_pc_font GTest::gtest GTest::gtest_main)
target_compile_definitions(test_scripts PRIVATE
  TOLVEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
  TOLVEX_REPLAY="$<TARGET_FILE:tolvex-replay>"
  TOLVEX_PC_FONT="${TOLVEX_PC_FONT}")
add_dependencies(test_scripts tolvex-replay)
add_test(NAME test_scripts COMMAND test_scripts)
set_tests_properties(test_scripts PROPERTIES LABELS scenario TIMEOUT 600)
