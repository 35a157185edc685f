# The program's command line answered without a display.
add_test(NAME command_line COMMAND ${CMAKE_CURRENT_LIST_DIR}/command_line.sh $<TARGET_FILE:tolvex> ${PROJECT_VERSION})
set_tests_properties(command_line PROPERTIES LABELS unit TIMEOUT 60)
