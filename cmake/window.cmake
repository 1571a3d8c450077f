# SPDX-License-Identifier: GPL-2.0-or-later
# The SDL window (host/sdl/), the one part of the program that links SDL and
# X11: a module, quintara-sdl.so, that the program loads (host/kies.cpp)
# only when it opens a window, so that a headless run loads neither SDL nor
# X11 nor the GL stack.  The module uses the program only through the
# services the runtime hands its host (host/host.h); it is found beside the
# binary in the build folder, and in the program's own library folder of an
# installation, QUINTARA_VENSTER_MAP: lib/<multiarch>/quintara/ on Debian
# (a private folder that is no concern of ldconfig), otherwise
# ${CMAKE_INSTALL_LIBDIR}/quintara/.  The SDL host's own tests and the
# benchmarks link the same sources as the static library quintara_host_sdl.
#
# Included from CMakeLists.txt after the host layer.
include(GNUInstallDirs)

file(GLOB sdl_bronnen CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/host/sdl/*.cpp ${CMAKE_SOURCE_DIR}/host/sdl/*.h)
list(REMOVE_ITEM sdl_bronnen ${CMAKE_SOURCE_DIR}/host/sdl/module.cpp)
add_library(quintara_host_sdl STATIC ${sdl_bronnen})
set_target_properties(quintara_host_sdl PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_include_directories(quintara_host_sdl PUBLIC ${CMAKE_SOURCE_DIR})
target_link_libraries(quintara_host_sdl PUBLIC PkgConfig::SDL2 PkgConfig::X11)
# The window's includes are checked as the host layer's.
quintara_lagen_check(quintara_host_sdl host ${sdl_bronnen} ${CMAKE_SOURCE_DIR}/host/sdl/module.cpp MAX_REGELS 400)

# The module holds all it runs: the SDL host, and the pure pacing of frames
# (host/beeld.cpp); it reaches the program only through the services the
# runtime hands the host at its start (host/host.h), and so imports no
# symbol of the program.
add_library(quintara-sdl MODULE ${CMAKE_SOURCE_DIR}/host/sdl/module.cpp ${CMAKE_SOURCE_DIR}/host/beeld.cpp)
set_target_properties(quintara-sdl PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_link_libraries(quintara-sdl PRIVATE quintara_host_sdl)

if(CMAKE_LIBRARY_ARCHITECTURE)
  set(QUINTARA_VENSTER_MAP lib/${CMAKE_LIBRARY_ARCHITECTURE}/quintara)
else()
  set(QUINTARA_VENSTER_MAP ${CMAKE_INSTALL_LIBDIR}/quintara)
endif()
# Where the program looks for the module, relative to its own folder.
file(RELATIVE_PATH venster_map ${CMAKE_INSTALL_FULL_BINDIR} ${CMAKE_INSTALL_PREFIX}/${QUINTARA_VENSTER_MAP})
target_compile_definitions(quintara_host PRIVATE QUINTARA_VENSTER_MODULE="quintara-sdl.so"
                           QUINTARA_VENSTER_MAP="${venster_map}")
target_link_libraries(quintara_host PRIVATE ${CMAKE_DL_LIBS})
