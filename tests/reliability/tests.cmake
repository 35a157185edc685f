# Reliability under abuse: kills while saving, two launchers saving at once, hostile files and folders.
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
set_tests_properties(test_reliability PROPERTIES LABELS system TIMEOUT 600)

# The hostile folders once more as an ordinary user, for whom a folder of mode 000 really cannot be read.
add_test(NAME test_reliability_unprivileged
         COMMAND ${CMAKE_SOURCE_DIR}/tests/run-unprivileged $<TARGET_FILE:test_reliability>
                 --gtest_filter=*Unreadable*)
set_tests_properties(test_reliability_unprivileged PROPERTIES LABELS system SKIP_RETURN_CODE 77 TIMEOUT 300)

# The shared folders once more with a second user account, made for the run and removed after it: the
# launcher runs as that user among another user's files.
add_test(NAME test_reliability_shared_folders
         COMMAND ${CMAKE_SOURCE_DIR}/tests/reliability/with-second-user $<TARGET_FILE:test_reliability>
                 --gtest_filter=*SharedFolder*)
set_tests_properties(test_reliability_shared_folders PROPERTIES LABELS system SKIP_RETURN_CODE 77 TIMEOUT 600)
