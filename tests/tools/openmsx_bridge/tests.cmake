# The bridge's own tests, and a second program that runs the bridge with the real openMSX. That one ends
# with 77, which ctest shows as skipped, when openMSX is not installed.
set(bridge_tests ${CMAKE_CURRENT_LIST_DIR})
file(GLOB bridge_unit_sources CONFIGURE_DEPENDS ${bridge_tests}/*_test.cpp)
list(REMOVE_ITEM bridge_unit_sources ${bridge_tests}/openmsx_run_test.cpp)

add_executable(test_tools_openmsx_bridge ${bridge_unit_sources})
target_link_libraries(test_tools_openmsx_bridge PRIVATE tolvex_bridge GTest::gtest GTest::gtest_main)
target_compile_definitions(test_tools_openmsx_bridge PRIVATE TOLVEX_OPENMSX_BRIDGE="$<TARGET_FILE:tolvex-openmsx>")
add_dependencies(test_tools_openmsx_bridge tolvex-openmsx)
add_test(NAME test_tools_openmsx_bridge COMMAND test_tools_openmsx_bridge)
set_tests_properties(test_tools_openmsx_bridge PROPERTIES LABELS unit TIMEOUT 120)

add_executable(test_tools_openmsx_bridge_with_openmsx ${bridge_tests}/openmsx_run_test.cpp)
target_link_libraries(test_tools_openmsx_bridge_with_openmsx PRIVATE tolvex_bridge GTest::gtest)
target_compile_definitions(test_tools_openmsx_bridge_with_openmsx PRIVATE TOLVEX_OPENMSX_BRIDGE="$<TARGET_FILE:tolvex-openmsx>")
add_dependencies(test_tools_openmsx_bridge_with_openmsx tolvex-openmsx)
add_test(NAME test_tools_openmsx_bridge_with_openmsx COMMAND test_tools_openmsx_bridge_with_openmsx)
set_tests_properties(test_tools_openmsx_bridge_with_openmsx PROPERTIES LABELS system TIMEOUT 300 SKIP_RETURN_CODE 77)
