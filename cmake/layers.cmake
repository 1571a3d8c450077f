# SPDX-License-Identifier: GPL-2.0-or-later
# The program's layers, bottom up, each a library that links only the layers
# below it; an include of a header from a layer above fails the build.
#   core         drive model, control laws, the loops' per-sample steps,
#                state, settings, set-point mailbox, trace, output writer
#   platform     graphics, keyboard, clock, BIOS emulation, backends
#   net          the rotctld protocol and server (knows only the core)
#   instruments  lines, panels, dial, speed bar, emblem
#   port         parallel-port discovery, the interval timer
#   screens      main screen, mode screen, information screen
#   control      the control loops on the screen
#   modes        Scan, Continu, Regel, the settings screen
#   app          start-up, main loop, command line (and main.cpp)
# The caller sets QUINTARA_PLATFORM_SOURCES_EXCLUDE (backend files left out)
# and FONT_CPP before including this file.

set(QUINTARA_LAAG_core core)
set(QUINTARA_LAAG_platform platform core)
set(QUINTARA_LAAG_net net core)
set(QUINTARA_LAAG_instruments instruments platform core)
set(QUINTARA_LAAG_port port instruments platform core)
set(QUINTARA_LAAG_screens screens port instruments platform core)
set(QUINTARA_LAAG_control control port instruments platform core)
set(QUINTARA_LAAG_modes modes control screens port instruments platform core)
set(QUINTARA_LAAG_app app modes control screens port instruments platform net core)

# quintara_laag(NAME [EXCLUDE files...] [EXTRA sources...])
function(quintara_laag naam)
  cmake_parse_arguments(L "" "" "EXCLUDE;EXTRA" ${ARGN})
  file(GLOB bronnen CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${naam}/*.cpp ${CMAKE_SOURCE_DIR}/${naam}/*.h)
  foreach(weg ${L_EXCLUDE})
    list(REMOVE_ITEM bronnen ${CMAKE_SOURCE_DIR}/${weg})
  endforeach()
  add_library(quintara_${naam} STATIC ${bronnen} ${L_EXTRA})
  target_include_directories(quintara_${naam} PUBLIC ${CMAKE_SOURCE_DIR})
  set(onder ${QUINTARA_LAAG_${naam}})
  list(REMOVE_ITEM onder ${naam})
  foreach(laag ${onder})
    # The browser build has no network layer.
    if(TARGET quintara_${laag})
      target_link_libraries(quintara_${naam} PUBLIC quintara_${laag})
    endif()
  endforeach()
  # Every build checks the layer's includes before compiling it.
  add_custom_target(quintara_${naam}_lagen
    COMMAND ${CMAKE_COMMAND} -DLAAG=${naam} "-DTOEGESTAAN=${QUINTARA_LAAG_${naam}}"
            "-DBRONNEN=${bronnen}" -P ${CMAKE_SOURCE_DIR}/cmake/check-layer.cmake
    COMMENT "Checking the includes of the ${naam} layer"
    VERBATIM)
  add_dependencies(quintara_${naam} quintara_${naam}_lagen)
endfunction()
