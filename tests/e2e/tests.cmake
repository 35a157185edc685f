# The real program in a real window on a private Xvfb, driven with xdotool and compared with the replay
# tool's screenshots of the same steps.
find_package(X11 REQUIRED)

add_library(e2e_window_picture STATIC ${CMAKE_CURRENT_LIST_DIR}/window_picture.cpp)
target_include_directories(e2e_window_picture PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(e2e_window_picture PUBLIC tolvex_headless)

add_executable(e2e_picture ${CMAKE_CURRENT_LIST_DIR}/picture_tool.cpp)
target_link_libraries(e2e_picture PRIVATE e2e_window_picture)

add_executable(e2e_x ${CMAKE_CURRENT_LIST_DIR}/x_client.cpp)
target_link_libraries(e2e_x PRIVATE e2e_window_picture X11::X11)

# Stands beside e2e_x, where the scripts find it.
add_executable(e2e_reaper ${CMAKE_CURRENT_LIST_DIR}/process_reaper.cpp)

add_executable(test_e2e ${CMAKE_CURRENT_LIST_DIR}/window_picture_test.cpp)
target_link_libraries(test_e2e PRIVATE e2e_window_picture GTest::gtest GTest::gtest_main)
add_test(NAME test_e2e COMMAND test_e2e)

set(e2e_tools $<TARGET_FILE:tolvex> $<TARGET_FILE:tolvex-replay> $<TARGET_FILE:e2e_picture> $<TARGET_FILE:e2e_x>)
foreach(script launcher_session desktop_manners no_stray_processes drop_files keys_through_pointer)
  add_test(NAME e2e_${script}
           COMMAND ${CMAKE_SOURCE_DIR}/tests/sdl_window/with_xvfb.sh ${CMAKE_CURRENT_LIST_DIR}/${script}.sh
                   ${e2e_tools} ${CMAKE_CURRENT_BINARY_DIR}/e2e-failures)
  set_tests_properties(e2e_${script} PROPERTIES
    SKIP_RETURN_CODE 77
    TIMEOUT 300
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/sdl_window/lsan.supp:print_suppressions=0")
endforeach()

# One Launch, one run: every way of launching at once, without a window manager and under openbox, with a
# stand-in that ends at once and one that takes 2 s.
foreach(window_manager none openbox)
  foreach(seconds 0 2)
    add_test(NAME e2e_launch_count_${window_manager}_${seconds}s
             COMMAND ${CMAKE_CURRENT_LIST_DIR}/launch_count_all.sh ${e2e_tools} ${CMAKE_CURRENT_BINARY_DIR}/e2e-failures)
    set_tests_properties(e2e_launch_count_${window_manager}_${seconds}s PROPERTIES
      SKIP_RETURN_CODE 77
      TIMEOUT 300
      ENVIRONMENT "WINDOW_MANAGER=${window_manager};STAND_IN_SECONDS=${seconds};LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/sdl_window/lsan.supp:print_suppressions=0")
  endforeach()
endforeach()

# The X server taken away under the launcher, on the main screen and while the emulator runs.
foreach(lost_while idle running)
  add_test(NAME e2e_display_loss_${lost_while}
           COMMAND ${CMAKE_SOURCE_DIR}/tests/sdl_window/with_xvfb.sh ${CMAKE_CURRENT_LIST_DIR}/display_loss.sh
                   ${e2e_tools} ${CMAKE_CURRENT_BINARY_DIR}/e2e-failures)
  set_tests_properties(e2e_display_loss_${lost_while} PROPERTIES
    SKIP_RETURN_CODE 77
    TIMEOUT 120
    ENVIRONMENT "LOST_WHILE=${lost_while};LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/sdl_window/lsan.supp:print_suppressions=0")
endforeach()
