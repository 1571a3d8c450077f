# SPDX-License-Identifier: GPL-2.0-or-later
# The program's layers, bottom up, each a library that links only the layers
# below it; an include of a header from a layer above fails the build.
#   core         drive model, control laws, the loops' per-sample steps,
#                state, settings, set-point mailbox, trace, output writer
#   pc           the emulated PC: graphics, font, BIOS data area and
#                interval registers, console, type-ahead buffer, key codes
#   scope        the chart of the loops' samples on a canvas, its pacing
#   runtime      clock, waits, poll sources, key script, recording, end of
#                a run, statistics, real-time priority; it holds the host
#                through the contract host/host.h alone
#   host         the contract's hosts: headless, the SDL window, the page
#   net          the rotctld protocol and server (knows only the core)
#   instruments  lines, panels, dial, speed bar, emblem
#   port         parallel-port discovery, the interval timer
#   screens      main screen, mode screen, information screen
#   control      the control loops on the screen
#   modes        Scan, Continu, Regel, the settings screen
#   app          start-up, main loop, command line (and main.cpp)
# An entry with a slash is one header open to the layer: the host contract
# is a header without code, the one thing of the host layer the runtime sees.

set(QUINTARA_LAAG_core core)
set(QUINTARA_LAAG_pc pc core)
set(QUINTARA_LAAG_scope scope pc core)
set(QUINTARA_LAAG_runtime runtime host/host.h scope pc core)
set(QUINTARA_LAAG_host host runtime scope pc core)
set(QUINTARA_LAAG_net net core)
set(QUINTARA_LAAG_instruments instruments host runtime scope pc core)
set(QUINTARA_LAAG_port port instruments host runtime scope pc core)
set(QUINTARA_LAAG_screens screens port instruments host runtime scope pc core)
set(QUINTARA_LAAG_control control port instruments host runtime scope pc core)
set(QUINTARA_LAAG_modes modes control screens port instruments host runtime scope pc core)
set(QUINTARA_LAAG_app app modes control screens port instruments host runtime scope pc net core)

# quintara_laag(NAME [EXCLUDE files or folders/...] [EXTRA sources...]):
# the library quintara_NAME of the sources in NAME/ and its subfolders.
function(quintara_laag naam)
  cmake_parse_arguments(L "" "" "EXCLUDE;EXTRA" ${ARGN})
  file(GLOB_RECURSE bronnen CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${naam}/*.cpp ${CMAKE_SOURCE_DIR}/${naam}/*.h)
  foreach(weg ${L_EXCLUDE})
    if(weg MATCHES "/$")
      list(FILTER bronnen EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${weg}")
    else()
      list(REMOVE_ITEM bronnen ${CMAKE_SOURCE_DIR}/${weg})
    endif()
  endforeach()
  add_library(quintara_${naam} STATIC ${bronnen} ${L_EXTRA})
  target_include_directories(quintara_${naam} PUBLIC ${CMAKE_SOURCE_DIR})
  set(onder ${QUINTARA_LAAG_${naam}})
  list(REMOVE_ITEM onder ${naam})
  list(FILTER onder EXCLUDE REGEX "/")
  foreach(laag ${onder})
    # The browser build has no network layer.
    if(TARGET quintara_${laag})
      target_link_libraries(quintara_${naam} PUBLIC quintara_${laag})
    endif()
  endforeach()
  # Every build checks the layer's includes before compiling it.
  quintara_lagen_check(quintara_${naam} ${naam} ${bronnen} MAX_REGELS 400)
endfunction()

# quintara_lagen_check(TARGET LAYER sources...): before TARGET builds, the
# sources' includes are checked against LAYER (cmake/check-layer.cmake);
# the tests, benchmarks and fuzz targets are checked so against the layer
# they test.  A LAYER of the form a+b allows both layers' sets.  With
# MAX_REGELS n, a source of more than n lines fails as well.
function(quintara_lagen_check doel laag)
  cmake_parse_arguments(C "" "MAX_REGELS" "" ${ARGN})
  set(toegestaan "")
  string(REPLACE "+" ";" lagen "${laag}")
  foreach(l ${lagen})
    list(APPEND toegestaan ${QUINTARA_LAAG_${l}})
  endforeach()
  add_custom_target(${doel}_lagen
    COMMAND ${CMAKE_COMMAND} -DLAAG=${laag} "-DTOEGESTAAN=${toegestaan}"
            "-DBRONNEN=${C_UNPARSED_ARGUMENTS}" -DMAX_REGELS=${C_MAX_REGELS} -DBRON=${CMAKE_SOURCE_DIR}
            -P ${CMAKE_SOURCE_DIR}/cmake/check-layer.cmake
    COMMENT "Checking the includes of ${doel} against the ${laag} layer"
    VERBATIM)
  add_dependencies(${doel} ${doel}_lagen)
endfunction()

# quintara_lagen_per_bron(TARGET "name=layer;..." sources...): each source
# (bench_NAME.cpp, fuzz_NAME.cpp) checked against the layer named for it;
# a source with no layer named fails the configuration.
function(quintara_lagen_per_bron doel tabel)
  foreach(bron ${ARGN})
    get_filename_component(naam ${bron} NAME_WE)
    string(REGEX REPLACE "^[a-z]+_" "" kort ${naam})
    set(laag "")
    foreach(paar ${tabel})
      if(paar MATCHES "^${kort}=(.+)$")
        set(laag ${CMAKE_MATCH_1})
      endif()
    endforeach()
    if(NOT laag)
      message(FATAL_ERROR "${bron}: name the layer it tests in the table of ${doel} (quintara_lagen_per_bron)")
    endif()
    add_custom_target(${doel}_${kort})
    quintara_lagen_check(${doel}_${kort} ${laag} ${bron})
    add_dependencies(${doel} ${doel}_${kort})
  endforeach()
endfunction()
