# The tests of files that cannot be written or read once more as an ordinary user, where those rights hold.
add_test(NAME test_model_unprivileged
         COMMAND ${CMAKE_SOURCE_DIR}/tests/run-unprivileged $<TARGET_FILE:test_model> --gtest_filter=NoLossTest.*)
set_tests_properties(test_model_unprivileged PROPERTIES LABELS unit SKIP_RETURN_CODE 77 TIMEOUT 120)
