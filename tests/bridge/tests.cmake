# The bridge's own tests, and a second program that runs the bridge with the real openMSX. That one ends
# with 77, which ctest shows as skipped, when openMSX is not installed.
set(bridge_tests ${CMAKE_CURRENT_LIST_DIR})
file(GLOB bridge_unit_sources CONFIGURE_DEPENDS ${bridge_tests}/*_test.cpp)
list(REMOVE_ITEM bridge_unit_sources ${bridge_tests}/openmsx_run_test.cpp)

add_executable(test_bridge ${bridge_unit_sources})
target_link_libraries(test_bridge PRIVATE tolvex_bridge GTest::gtest GTest::gtest_main)
target_compile_definitions(test_bridge PRIVATE TOLVEX_OPENMSX_BRIDGE="$<TARGET_FILE:tolvex-openmsx>")
add_dependencies(test_bridge tolvex-openmsx)
add_test(NAME test_bridge COMMAND test_bridge)
set_tests_properties(test_bridge PROPERTIES TIMEOUT 120)

add_executable(test_bridge_openmsx ${bridge_tests}/openmsx_run_test.cpp)
target_link_libraries(test_bridge_openmsx PRIVATE tolvex_bridge GTest::gtest)
target_compile_definitions(test_bridge_openmsx PRIVATE TOLVEX_OPENMSX_BRIDGE="$<TARGET_FILE:tolvex-openmsx>")
add_dependencies(test_bridge_openmsx tolvex-openmsx)
add_test(NAME test_bridge_openmsx COMMAND test_bridge_openmsx)
set_tests_properties(test_bridge_openmsx PROPERTIES TIMEOUT 300 SKIP_RETURN_CODE 77)
