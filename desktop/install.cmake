# What `cmake --install` puts where (under CMAKE_INSTALL_PREFIX, and DESTDIR when given), and the Debian
# package CPack makes of it.
include(GNUInstallDirs)

install(TARGETS tolvex tolvex-replay tolvex-openmsx RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/tolvex.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tolvex)

# The icon is drawn at build time from the launcher's own logo, at the theme's usual sizes.
set(desktop_outputs)
foreach(size 16 32 48 64 128 256)
  set(icon ${CMAKE_BINARY_DIR}/desktop/icons/${size}/tolvex.png)
  add_custom_command(OUTPUT ${icon}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/desktop/icons/${size}
                     COMMAND tolvex-icon ${size} ${icon}
                     DEPENDS tolvex-icon
                     COMMENT "Drawing the ${size} x ${size} icon")
  list(APPEND desktop_outputs ${icon})
  install(FILES ${icon} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# Manual pages go compressed, as Debian keeps them; -n leaves the time out, so a rebuild makes the same file.
foreach(page tolvex.1 tolvex-replay.1)
  set(compressed ${CMAKE_BINARY_DIR}/desktop/man/${page}.gz)
  add_custom_command(OUTPUT ${compressed}
                     COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/desktop/man
                     COMMAND gzip -9 -n -c ${CMAKE_CURRENT_LIST_DIR}/${page} > ${compressed}
                     DEPENDS ${CMAKE_CURRENT_LIST_DIR}/${page})
  list(APPEND desktop_outputs ${compressed})
  install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
add_custom_target(desktop_files ALL DEPENDS ${desktop_outputs})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mouse-driven launcher for the MSX emulator FMSX-DOS")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "One 640 x 480, 16-colour screen on which you set the MSX emulator's options, pick ROM, disk and tape\n\
images, keep a small database of your ROMs and start the emulator. With openMSX installed, Launch starts a\n\
real MSX through the bridge tolvex-openmsx; a DOS FMSX-DOS.EXE runs in DOSBox.")
set(CPACK_PACKAGE_CONTACT "Tolvex developers <tolvex@localhost>")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link against become the package's dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "openmsx, cbios")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "dosbox")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
