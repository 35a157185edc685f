# The DOS view's folders that cannot be read and files that cannot be replaced, once more as an ordinary user.
add_test(NAME test_platform_dos_unprivileged
         COMMAND ${CMAKE_SOURCE_DIR}/tests/run-unprivileged $<TARGET_FILE:test_platform_dos>
                 --gtest_filter=*Unreadable*:ReplaceText*)
set_tests_properties(test_platform_dos_unprivileged PROPERTIES LABELS unit SKIP_RETURN_CODE 77 TIMEOUT 120)
