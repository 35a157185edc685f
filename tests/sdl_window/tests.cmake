# The real window on a private Xvfb: a small program echoes what xdotool does to it.
add_executable(sdl_event_echo ${CMAKE_CURRENT_LIST_DIR}/event_echo.cpp)
target_link_libraries(sdl_event_echo PRIVATE tolvex_sdl)
# The desktop's cursor image as the X server shows it.
add_executable(sdl_cursor_probe ${CMAKE_CURRENT_LIST_DIR}/cursor_probe.cpp)
target_link_libraries(sdl_cursor_probe PRIVATE X11::X11 X11::Xfixes)
set(sdl_window_tools $<TARGET_FILE:sdl_event_echo> $<TARGET_FILE:sdl_cursor_probe>)

tolvex_window_test(sdl_window ${CMAKE_CURRENT_LIST_DIR}/window_test.sh ARGS ${sdl_window_tools} TIMEOUT 120)
# Full screen switched on and off, with a window manager that does full screen.
tolvex_window_test(sdl_full_screen ${CMAKE_CURRENT_LIST_DIR}/full_screen_test.sh ARGS ${sdl_window_tools} TIMEOUT 120)
# The desktop's cursor following the program's pointer: shape, hot spot, colours, hidden, and the pointer
# composed into the picture for a shape the cursor can't show.
tolvex_window_test(sdl_cursor ${CMAKE_CURRENT_LIST_DIR}/cursor_test.sh ARGS ${sdl_window_tools} TIMEOUT 120)
