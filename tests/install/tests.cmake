# The install into a scratch DESTDIR, and the Debian package.
add_test(NAME install COMMAND ${CMAKE_CURRENT_LIST_DIR}/install_test.sh ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR}
                           ${PROJECT_VERSION})
set_tests_properties(install PROPERTIES LABELS system TIMEOUT 120)
add_test(NAME package COMMAND ${CMAKE_CURRENT_LIST_DIR}/package_test.sh ${CMAKE_CPACK_COMMAND} ${CMAKE_BINARY_DIR}
                           ${PROJECT_VERSION})
set_tests_properties(package PROPERTIES LABELS system SKIP_RETURN_CODE 77 TIMEOUT 300)
# scripts/install-deps' reading of dpkg's package states, with a dpkg-query of its own: no dpkg is used.
add_test(NAME install_deps COMMAND ${CMAKE_CURRENT_LIST_DIR}/install_deps_test.sh ${CMAKE_SOURCE_DIR}/scripts/install-deps)
set_tests_properties(install_deps PROPERTIES LABELS unit)
# scripts/run-demo with stand-ins for the programs: its demo folder is gone when the launcher ends.
add_test(NAME run_demo COMMAND ${CMAKE_CURRENT_LIST_DIR}/run_demo_test.sh ${CMAKE_SOURCE_DIR}/scripts/run-demo)
set_tests_properties(run_demo PROPERTIES LABELS unit)
