# SPDX-License-Identifier: GPL-2.0-or-later
# Installing like a Debian program: the program, its manual page, a desktop
# entry and an icon under the prefix (cmake --install), and a Debian package
# of them with its dependencies declared (cpack -G DEB).  The browser build
# installs the page as static files.
#
# Included near the end of CMakeLists.txt (and of cmake/emscripten.cmake).
include(GNUInstallDirs)

if(EMSCRIPTEN)
  # The page is static: index.html, its script and style, quintara.js and
  # quintara.wasm, served by any web server from share/quintara/web, each
  # beside its compressed FILE.gz for a server that sends those.
  install(DIRECTORY ${QUINTARA_SITE}/ DESTINATION ${CMAKE_INSTALL_DATADIR}/quintara/web
          FILES_MATCHING PATTERN "*.html" PATTERN "*.js" PATTERN "*.css" PATTERN "*.wasm" PATTERN "*.gz")
  return()
endif()

install(TARGETS quintara RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The window module in the program's own library folder (cmake/window.cmake).
install(TARGETS quintara-sdl LIBRARY DESTINATION ${QUINTARA_VENSTER_MAP})

# --- the manual page, made from the program's own --help and the README's
# key table at build time (tools/manpage), never kept by hand ---
find_package(Python3 COMPONENTS Interpreter)
if(Python3_Interpreter_FOUND AND NOT CMAKE_CROSSCOMPILING)
  set(QUINTARA_MAN ${CMAKE_BINARY_DIR}/man/quintara.1)
  add_custom_command(
    OUTPUT ${QUINTARA_MAN} ${QUINTARA_MAN}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/man
    COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/tools/manpage $<TARGET_FILE:quintara>
            ${CMAKE_SOURCE_DIR}/docs/keys-and-command-line.md ${QUINTARA_MAN}
    # Compressed as Debian wants it, without a name or time in the header.
    COMMAND gzip -9 -n -f -k ${QUINTARA_MAN}
    DEPENDS quintara ${CMAKE_SOURCE_DIR}/tools/manpage ${CMAKE_SOURCE_DIR}/docs/keys-and-command-line.md
    COMMENT "Writing the manual page quintara.1 from quintara --help and docs/keys-and-command-line.md")
  add_custom_target(quintara_man ALL DEPENDS ${QUINTARA_MAN}.gz)
  install(FILES ${QUINTARA_MAN}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
else()
  message(WARNING "python3 was not found: the manual page is not made and not installed")
endif()

install(FILES ${CMAKE_SOURCE_DIR}/packaging/quintara.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/io.github.quintara.quintara.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/quintara.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The licence as Debian wants it (machine-readable) and the changelog,
# compressed without a name or time in the header.  A version without a
# Debian revision is a native package: its changelog is changelog.gz.
set(QUINTARA_CHANGELOG ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(
  OUTPUT ${QUINTARA_CHANGELOG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND gzip -9 -n -c ${CMAKE_SOURCE_DIR}/packaging/changelog > ${QUINTARA_CHANGELOG}
  DEPENDS ${CMAKE_SOURCE_DIR}/packaging/changelog
  COMMENT "Compressing the changelog")
add_custom_target(quintara_changelog ALL DEPENDS ${QUINTARA_CHANGELOG})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${QUINTARA_CHANGELOG} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# --- the Debian package ---
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quintara)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Quintara")
set(CPACK_PACKAGE_CONTACT "Quintara developers <quintara@users.noreply.github.com>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "servo-motor control demonstrator for antenna rotators")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "Quintara steers a simulated antenna rotator on a 16-colour EGA screen:
a direction dial, a speed bar and three modes, Scan, Continu and Regel.
It runs in a window, or headless on a virtual clock for scripts, and speaks
Hamlib's rotctld protocol so that tracking programs such as Gpredict can
steer it.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION hamradio)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries the program and its window module link (the C++ runtime;
# SDL2 and X11), found by dpkg-shlibdeps from the files themselves.  libpng
# is loaded when a screenshot is written, so no file names it: its package
# is the one that holds the library found here.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
get_filename_component(quintara_libpng "${PNG_LIBRARY}" REALPATH)
execute_process(COMMAND dpkg-query -S "${quintara_libpng}" OUTPUT_VARIABLE quintara_libpng_pakket
                RESULT_VARIABLE quintara_libpng_rc ERROR_QUIET OUTPUT_STRIP_TRAILING_WHITESPACE)
if(quintara_libpng_rc EQUAL 0 AND quintara_libpng_pakket MATCHES "^([^:,]+)")
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${CMAKE_MATCH_1}")
endif()
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "gpredict, libhamlib-utils")
include(CPack)
