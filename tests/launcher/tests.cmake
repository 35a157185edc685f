# The tests of files that cannot be written or read once more as an ordinary user, where those rights hold.
add_test(NAME test_launcher_unprivileged
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/run-unprivileged $<TARGET_FILE:test_launcher> --gtest_filter=NoLossTest.*)
set_tests_properties(test_launcher_unprivileged PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)

# The DOS view's folders that cannot be read and files that cannot be replaced, once more as an ordinary user.
add_test(NAME test_platform_unprivileged
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/run-unprivileged $<TARGET_FILE:test_platform>
                 --gtest_filter=*Unreadable*:ReplaceText*)
set_tests_properties(test_platform_unprivileged PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 120)
