# Tests against the real dosbox: its names for host folders and DOS programs run through the launcher's
# DOSBox route. A program of its own, so that its DOSBox starts run beside the other suites.
file(GLOB dosbox_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*_test.cpp)
add_executable(test_dosbox ${dosbox_sources})
target_link_libraries(test_dosbox PRIVATE tolvex_screen tolvex_headless ${TOLVEX_TEST_MAIN})
target_compile_definitions(test_dosbox PRIVATE TOLVEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
add_test(NAME test_dosbox COMMAND test_dosbox)
set_tests_properties(test_dosbox PROPERTIES LABELS system TIMEOUT 600)
