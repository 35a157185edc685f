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
set_tests_properties(test_e2e PROPERTIES LABELS unit)

set(e2e_tools $<TARGET_FILE:tolvex> $<TARGET_FILE:tolvex-replay> $<TARGET_FILE:e2e_picture> $<TARGET_FILE:e2e_x>
              ${CMAKE_CURRENT_BINARY_DIR}/e2e-failures)
foreach(script walkthrough desktop_manners no_stray_processes drop_files keys_through_pointer desktop_start
               open_file)
  tolvex_window_test(e2e_${script} ${CMAKE_CURRENT_LIST_DIR}/${script}.sh ARGS ${e2e_tools})
endforeach()

# The wheel, End and Home in the selector and paste from the desktop's selections, under openbox.
tolvex_window_test(e2e_wheel_and_paste ${CMAKE_CURRENT_LIST_DIR}/wheel_and_paste.sh ARGS ${e2e_tools})

# One Launch, one run: every way of launching at once, without a window manager and under openbox, with a
# stand-in that ends at once and one that takes 2 s.
foreach(window_manager none openbox)
  foreach(seconds 0 2)
    tolvex_window_test(e2e_launch_count_${window_manager}_${seconds}s ${CMAKE_CURRENT_LIST_DIR}/launch_count_all.sh
                       ARGS ${e2e_tools}
                       ENVIRONMENT WINDOW_MANAGER=${window_manager} STAND_IN_SECONDS=${seconds})
  endforeach()
endforeach()

# The X server taken away under the launcher, on the main screen and while the emulator runs.
foreach(lost_while idle running)
  tolvex_window_test(e2e_display_loss_${lost_while} ${CMAKE_CURRENT_LIST_DIR}/display_loss.sh
                     ARGS ${e2e_tools} TIMEOUT 120 ENVIRONMENT LOST_WHILE=${lost_while})
endforeach()

# What a launch tells once the window is back, by the way the stand-in emulator ends.
foreach(report_case said killed notice silent)
  tolvex_window_test(e2e_launch_report_${report_case} ${CMAKE_CURRENT_LIST_DIR}/launch_report.sh
                     ARGS ${e2e_tools} TIMEOUT 120 ENVIRONMENT REPORT_CASE=${report_case})
endforeach()

# The launcher ended by a signal while the emulator runs.
foreach(end_signal TERM HUP INT)
  string(TOLOWER ${end_signal} lower)
  tolvex_window_test(e2e_end_signal_${lower} ${CMAKE_CURRENT_LIST_DIR}/end_signal.sh
                     ARGS ${e2e_tools} TIMEOUT 120 ENVIRONMENT END_SIGNAL=${end_signal})
endforeach()
