# SPDX-License-Identifier: GPL-2.0-or-later
# The browser build, configured with emscripten's toolchain (emcmake cmake,
# or web/build): the same program with the browser host
# in place of the SDL window, compiled to WebAssembly, and the page beside it
# in ${CMAKE_BINARY_DIR}/site.  Nothing is fetched: no SDL port, no libpng
# (screenshots are left out), emscripten's own HTML5 API and Asyncify.
#
# Included from CMakeLists.txt when EMSCRIPTEN is set; it returns after this.

# Debian's emscripten builds its system libraries into a cache on first use:
# a writable one in the build folder, remembered for later builds, and the
# node modules of the Debian packages for its JavaScript tools.
if(DEFINED ENV{EM_CACHE} AND NOT "$ENV{EM_CACHE}" STREQUAL "")
  set(QUINTARA_EM_CACHE "$ENV{EM_CACHE}" CACHE PATH "emscripten's cache of system libraries")
else()
  set(QUINTARA_EM_CACHE "${CMAKE_BINARY_DIR}/emcache" CACHE PATH "emscripten's cache of system libraries")
endif()
set(QUINTARA_EM_ENV ${CMAKE_COMMAND} -E env "EM_CACHE=${QUINTARA_EM_CACHE}" "EM_FROZEN_CACHE="
    "NODE_PATH=/usr/share/nodejs")
set(CMAKE_CXX_COMPILER_LAUNCHER ${QUINTARA_EM_ENV})
set(CMAKE_CXX_LINKER_LAUNCHER ${QUINTARA_EM_ENV})

# Lean: -O2 throughout, no debug information.
set(CMAKE_CXX_FLAGS_RELEASE "-O2")
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2")
set(CMAKE_CXX_FLAGS_DEBUG "-O0 -g")

# --- the 8 x 8 font: the converter runs on the build machine ---
set(CONSOLEFONTS /usr/share/consolefonts)
foreach(f cp865-8x8 cp850-8x8)
  if(NOT EXISTS ${CONSOLEFONTS}/${f}.psf.gz)
    message(FATAL_ERROR "The console font ${CONSOLEFONTS}/${f}.psf.gz is missing: install the Debian package console-data (apt-get install console-data).")
  endif()
endforeach()
find_program(QUINTARA_HOST_CXX NAMES c++ g++ clang++ REQUIRED)
set(HOST_FONTGEN ${CMAKE_BINARY_DIR}/host/fontgen)
add_custom_command(
  OUTPUT ${HOST_FONTGEN}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
  COMMAND ${QUINTARA_HOST_CXX} -std=c++20 -O1 -I${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tools/fontgen.cpp ${CMAKE_SOURCE_DIR}/core/uitvoer.cpp -o ${HOST_FONTGEN} -lz
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/fontgen.cpp ${CMAKE_SOURCE_DIR}/core/uitvoer.cpp
  COMMENT "Building the font converter for the build machine")
set(FONT_CPP ${CMAKE_BINARY_DIR}/generated/font8x8.cpp)
add_custom_command(
  OUTPUT ${FONT_CPP}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
  COMMAND ${HOST_FONTGEN} ${CONSOLEFONTS}/cp865-8x8.psf.gz ${CONSOLEFONTS}/cp850-8x8.psf.gz ${FONT_CPP}
  DEPENDS ${HOST_FONTGEN} ${CONSOLEFONTS}/cp865-8x8.psf.gz ${CONSOLEFONTS}/cp850-8x8.psf.gz
  COMMENT "Converting the code page 437 glyphs of the console fonts")

# --- the layers, as in the native build, without the SDL window, PNG files
# and the network (a page cannot listen on TCP) ---
include(${CMAKE_SOURCE_DIR}/cmake/layers.cmake)
quintara_laag(core)
quintara_laag(pc EXCLUDE pc/png.cpp pc/png_lezen.cpp EXTRA ${FONT_CPP})
quintara_laag(scope)
quintara_laag(runtime)
quintara_laag(host EXCLUDE host/sdl/)
quintara_laag(instruments)
quintara_laag(port)
quintara_laag(screens)
quintara_laag(control)
quintara_laag(modes)
quintara_laag(app EXCLUDE app/main.cpp app/servers.cpp)

# --- the page: quintara.js and quintara.wasm beside index.html ---
set(QUINTARA_SITE ${CMAKE_BINARY_DIR}/site)
add_executable(quintara web/main.cpp)
target_link_libraries(quintara PRIVATE quintara_app)
set_target_properties(quintara PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${QUINTARA_SITE} SUFFIX ".js")
target_link_options(quintara PRIVATE
  -O2
  -sENVIRONMENT=web
  -sASYNCIFY
  -sASYNCIFY_STACK_SIZE=65536
  -sASYNCIFY_IMPORTS=slaap_ms
  -sEXIT_RUNTIME=1
  -sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,addRunDependency,removeRunDependency
  -sALLOW_MEMORY_GROWTH=1)

set(QUINTARA_PAGE_FILES index.html pagina.js pagina.css)
set(QUINTARA_PAGE_OUTPUTS "")
foreach(f ${QUINTARA_PAGE_FILES})
  add_custom_command(
    OUTPUT ${QUINTARA_SITE}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/web/${f} ${QUINTARA_SITE}/${f}
    DEPENDS ${CMAKE_SOURCE_DIR}/web/${f})
  list(APPEND QUINTARA_PAGE_OUTPUTS ${QUINTARA_SITE}/${f})
endforeach()
add_custom_target(quintara_page ALL DEPENDS ${QUINTARA_PAGE_OUTPUTS})

# Each file also compressed beside it (FILE.gz, no name or time in it, so
# that a build gives the same bytes), for a server that sends those to a
# browser that takes them (web/serve does; nginx's gzip_static, Apache's
# MultiViews): about a third of the bytes to fetch.
find_program(QUINTARA_GZIP gzip REQUIRED)
set(QUINTARA_GZ_OUTPUTS "")
foreach(f ${QUINTARA_PAGE_FILES} quintara.js quintara.wasm)
  if(f IN_LIST QUINTARA_PAGE_FILES)
    set(bron ${QUINTARA_SITE}/${f})
  else()
    set(bron quintara)  # the program's link writes both
  endif()
  add_custom_command(
    OUTPUT ${QUINTARA_SITE}/${f}.gz
    COMMAND ${QUINTARA_GZIP} -9 -n -k -f ${QUINTARA_SITE}/${f}
    DEPENDS ${bron})
  list(APPEND QUINTARA_GZ_OUTPUTS ${QUINTARA_SITE}/${f}.gz)
endforeach()
add_custom_target(quintara_gz ALL DEPENDS ${QUINTARA_GZ_OUTPUTS})
add_dependencies(quintara_gz quintara quintara_page)

include(cmake/install.cmake)
