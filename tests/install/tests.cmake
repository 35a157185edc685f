# The install into a scratch DESTDIR, and the Debian package.
add_test(NAME install COMMAND ${CMAKE_CURRENT_LIST_DIR}/install_test.sh ${CMAKE_COMMAND} ${CMAKE_BINARY_DIR})
set_tests_properties(install PROPERTIES LABELS system TIMEOUT 120)
add_test(NAME package COMMAND ${CMAKE_CURRENT_LIST_DIR}/package_test.sh ${CMAKE_CPACK_COMMAND} ${CMAKE_BINARY_DIR})
set_tests_properties(package PROPERTIES LABELS system SKIP_RETURN_CODE 77 TIMEOUT 300)
