# What `cmake --install` puts where (under CMAKE_INSTALL_PREFIX, and DESTDIR when given), and the Debian
# package CPack makes of it.
include(GNUInstallDirs)

install(TARGETS tolvex tolvex-replay tolvex-openmsx RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/tolvex.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tolvex)
install(FILES ${CMAKE_SOURCE_DIR}/tools/openmsx_bridge/README.md DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tolvex
        RENAME tolvex-openmsx.md)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tolvex)

# The changelog's newest entry is the project's version: a new version needs its entry, and the software
# centres' release date is that entry's.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog changelog_lines)
list(GET changelog_lines 0 newest_entry)
if(NOT newest_entry MATCHES "^tolvex \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "desktop/changelog begins with \"${newest_entry}\"; give version ${PROJECT_VERSION} its entry")
endif()
foreach(line IN LISTS changelog_lines)
  if(line MATCHES "^ -- .*>  [A-Z][a-z][a-z], ([0-9][0-9]) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND months ${CMAKE_MATCH_2} month)
    math(EXPR month "${month} + 1" OUTPUT_FORMAT DECIMAL)
    if(month LESS 10)
      set(month 0${month})
    endif()
    set(TOLVEX_RELEASE_DATE ${CMAKE_MATCH_3}-${month}-${CMAKE_MATCH_1})
    break()
  endif()
endforeach()
if(NOT TOLVEX_RELEASE_DATE OR TOLVEX_RELEASE_DATE MATCHES "-00-")
  message(FATAL_ERROR "desktop/changelog's newest entry has no date line")
endif()
set(metainfo invalid.tolvex.tolvex.metainfo.xml)
configure_file(${CMAKE_CURRENT_LIST_DIR}/tolvex.metainfo.xml ${CMAKE_BINARY_DIR}/desktop/${metainfo} @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/desktop/${metainfo} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The ROM images' names for the shared MIME database, so file managers offer the launcher for them. The
# database's own trigger rebuilds it when the package is installed; `make install` rebuilds it itself.
install(FILES ${CMAKE_CURRENT_LIST_DIR}/tolvex-mime.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        RENAME tolvex.xml)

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
# Each page's header takes the project's version.
foreach(page tolvex.1 tolvex-replay.1 tolvex-openmsx.1)
  set(versioned ${CMAKE_BINARY_DIR}/desktop/man/${page})
  set(compressed ${versioned}.gz)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/${page} ${versioned} @ONLY)
  add_custom_command(OUTPUT ${compressed}
                     COMMAND gzip -9 -n -c ${versioned} > ${compressed}
                     DEPENDS ${versioned})
  list(APPEND desktop_outputs ${compressed})
  install(FILES ${compressed} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
# Debian's changelog, compressed the same way; a native package keeps it as changelog.gz.
set(changelog ${CMAKE_BINARY_DIR}/desktop/changelog.gz)
add_custom_command(OUTPUT ${changelog}
                   COMMAND gzip -9 -n -c ${CMAKE_CURRENT_LIST_DIR}/changelog > ${changelog}
                   DEPENDS ${CMAKE_CURRENT_LIST_DIR}/changelog)
list(APPEND desktop_outputs ${changelog})
install(FILES ${changelog} DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/tolvex)
add_custom_target(desktop_files ALL DEPENDS ${desktop_outputs})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tolvex)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "mouse-driven launcher for the MSX emulator FMSX-DOS")
# Lines of fewer than 80 characters with the blank dpkg puts first, as Debian's tools show them.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "One 640 x 480, 16-colour screen on which you set the MSX emulator's options,\n\
pick ROM, disk and tape images, keep a small database of your ROMs and start\n\
the emulator. With openMSX installed, Launch starts a real MSX through the\n\
bridge tolvex-openmsx; a DOS FMSX-DOS.EXE runs in DOSBox.")
# An address at the reserved domain .invalid: the package has no mailbox behind it, and the name is no one
# else's.
set(CPACK_PACKAGE_CONTACT "Tolvex developers <tolvex@tolvex.invalid>")
# Debian files emulators and what goes with them under otherosfs, where openmsx and dosbox are.
set(CPACK_DEBIAN_PACKAGE_SECTION otherosfs)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the programs link against become the package's dependencies.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "openmsx, cbios")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "dosbox")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
