# The real window on a private Xvfb: a small program echoes what xdotool does to it.
add_executable(sdl_event_echo ${CMAKE_CURRENT_LIST_DIR}/event_echo.cpp)
target_link_libraries(sdl_event_echo PRIVATE tolvex_sdl)
add_test(NAME sdl_window
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/with_xvfb.sh ${CMAKE_CURRENT_LIST_DIR}/window_test.sh
                 $<TARGET_FILE:sdl_event_echo>)
set_tests_properties(sdl_window PROPERTIES
  SKIP_RETURN_CODE 77
  TIMEOUT 120
  ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:print_suppressions=0")

# Full screen switched on and off, with a window manager that does full screen.
add_test(NAME sdl_full_screen
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/with_xvfb.sh ${CMAKE_CURRENT_LIST_DIR}/full_screen_test.sh
                 $<TARGET_FILE:sdl_event_echo>)
set_tests_properties(sdl_full_screen PROPERTIES
  SKIP_RETURN_CODE 77
  TIMEOUT 120
  ENVIRONMENT "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:print_suppressions=0")
