# The real window on a private Xvfb: a small program echoes what xdotool does to it.
add_executable(sdl_event_echo ${CMAKE_CURRENT_LIST_DIR}/event_echo.cpp)
target_link_libraries(sdl_event_echo PRIVATE tolvex_sdl)
# The desktop's cursor image as the X server shows it.
add_executable(sdl_cursor_probe ${CMAKE_CURRENT_LIST_DIR}/cursor_probe.cpp)
target_link_libraries(sdl_cursor_probe PRIVATE X11::X11 X11::Xfixes)
add_test(NAME sdl_window
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/with_xvfb.sh ${CMAKE_CURRENT_LIST_DIR}/window_test.sh
                 $<TARGET_FILE:sdl_event_echo> $<TARGET_FILE:sdl_cursor_probe>)
set_tests_properties(sdl_window PROPERTIES
  SKIP_RETURN_CODE 77
  TIMEOUT 120
  ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:print_suppressions=0")

# Full screen switched on and off, with a window manager that does full screen.
add_test(NAME sdl_full_screen
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/with_xvfb.sh ${CMAKE_CURRENT_LIST_DIR}/full_screen_test.sh
                 $<TARGET_FILE:sdl_event_echo> $<TARGET_FILE:sdl_cursor_probe>)
set_tests_properties(sdl_full_screen PROPERTIES
  SKIP_RETURN_CODE 77
  TIMEOUT 120
  ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:print_suppressions=0")

# The desktop's cursor following the program's pointer: shape, hot spot, colours, hidden, and the pointer
# composed into the picture for a shape the cursor can't show.
add_test(NAME sdl_cursor
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/with_xvfb.sh ${CMAKE_CURRENT_LIST_DIR}/cursor_test.sh
                 $<TARGET_FILE:sdl_event_echo> $<TARGET_FILE:sdl_cursor_probe>)
set_tests_properties(sdl_cursor PROPERTIES
  SKIP_RETURN_CODE 77
  TIMEOUT 120
  ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:print_suppressions=0")
