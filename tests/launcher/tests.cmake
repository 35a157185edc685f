# The program's command line answered without a display.
add_test(NAME command_line COMMAND ${CMAKE_CURRENT_LIST_DIR}/command_line.sh $<TARGET_FILE:tolvex> ${PROJECT_VERSION})
set_tests_properties(command_line PROPERTIES LABELS unit TIMEOUT 60)
# A file without read rights once more as an ordinary user, where those rights hold.
add_test(NAME test_launcher_unprivileged
         COMMAND ${CMAKE_SOURCE_DIR}/tests/run-unprivileged $<TARGET_FILE:test_launcher> --gtest_filter=UnreadableFiles.*)
set_tests_properties(test_launcher_unprivileged PROPERTIES LABELS unit SKIP_RETURN_CODE 77 TIMEOUT 60)
