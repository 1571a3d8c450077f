# SPDX-License-Identifier: GPL-2.0-or-later
# The tests, one executable per layer: tests/<layer>/ and its subfolders
# make quintara_tests_<layer>, which links that layer (and so those below
# it), GoogleTest, and the support library of the lowest layer it needs:
#   quintara_test_support   tests/support/harness.cpp: a headless run on the
#                           virtual clock (the hosts' layer), for the runtime
#                           and every layer above it
#   quintara_test_schermen  tests/support/schermen.cpp: the main screen, for
#                           the screens and every layer above them
# Tests that run the program binary (QUINTARA_BIN) belong to tests/app.
# A test on the real clock says so in its name: `EchteTijd` in its suite's
# name or its own (TEST(RotctldSoakEchteTijd, ...), TEST(VensterModule,
# EchteTijdOpent...)).  Those run alone, labelled echte_tijd.
# Included from CMakeLists.txt after the layers.

find_package(GTest REQUIRED)
include(GoogleTest)

# GCC 12 warns, wrongly, of an uninitialised std::function inside
# <regex>'s own automaton when it is built with the sanitizers; the tests
# that match rotctld replies with regular expressions are spared that one
# warning, so that the build stays clean without hiding any other.
if(QUINTARA_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  set_source_files_properties(
    ${CMAKE_SOURCE_DIR}/tests/net/test_rotctld_protocol.cpp ${CMAKE_SOURCE_DIR}/tests/net/test_rotctld_server.cpp
    ${CMAKE_SOURCE_DIR}/tests/net/test_rotctld_soak.cpp
    PROPERTIES COMPILE_OPTIONS -Wno-maybe-uninitialized)
endif()

add_library(quintara_test_support STATIC tests/support/harness.cpp tests/support/harness.h tests/support/map.h)
target_link_libraries(quintara_test_support PUBLIC quintara_host GTest::gtest)
add_library(quintara_test_schermen STATIC tests/support/schermen.cpp)
target_link_libraries(quintara_test_schermen PUBLIC quintara_screens quintara_test_support)
quintara_lagen_check(quintara_test_support host ${CMAKE_SOURCE_DIR}/tests/support/harness.cpp ${CMAKE_SOURCE_DIR}/tests/support/harness.h)
quintara_lagen_check(quintara_test_schermen screens ${CMAKE_SOURCE_DIR}/tests/support/schermen.cpp)

# quintara_tests(LAYER [DIR folder] [LIBS libraries...]): the tests in
# tests/<DIR, by default LAYER>/, linked with quintara_<LAYER>; LIBS for a
# folder of tests that is not a layer (tests/tools).
function(quintara_tests laag)
  cmake_parse_arguments(T "" "DIR" "LIBS" ${ARGN})
  if(NOT T_DIR)
    set(T_DIR ${laag})
  endif()
  file(GLOB_RECURSE bronnen CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${T_DIR}/*.cpp)
  if(NOT bronnen)
    return()
  endif()
  set(doel quintara_tests_${T_DIR})
  string(REPLACE "/" "_" doel ${doel})
  add_executable(${doel} ${bronnen})
  # The tests include what the layer they test may include.
  set(lagen ${laag})
  foreach(lib ${T_LIBS})
    string(REGEX REPLACE "^quintara_" "" l ${lib})
    string(APPEND lagen "+${l}")
  endforeach()
  quintara_lagen_check(${doel} ${lagen} ${bronnen})
  if(TARGET quintara_${laag})
    target_link_libraries(${doel} PRIVATE quintara_${laag})
  endif()
  set(onder ${QUINTARA_LAAG_${laag}})
  if("screens" IN_LIST onder)
    target_link_libraries(${doel} PRIVATE quintara_test_schermen)
  endif()
  if("runtime" IN_LIST onder)
    target_link_libraries(${doel} PRIVATE quintara_test_support)
  endif()
  if(laag STREQUAL "host")
    # The window's own tests link the SDL host in and hand it to the runtime
    # (host/sdl/sdl.h); every other run with a window loads the module.
    target_link_libraries(${doel} PRIVATE quintara_host_sdl)
  endif()
  target_link_libraries(${doel} PRIVATE ${T_LIBS} quintara_png_lezen GTest::gtest GTest::gtest_main)
  target_compile_definitions(${doel} PRIVATE
    QUINTARA_BIN="$<TARGET_FILE:quintara>" QUINTARA_SRC="${CMAKE_SOURCE_DIR}"
    QUINTARA_BUILD_DIR="${CMAKE_BINARY_DIR}")  # the package test builds from here
  add_dependencies(${doel} quintara)
  # Tests on the real clock check sample timing: they run alone, with no
  # other test loading the machine.
  gtest_discover_tests(${doel} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES TEST_FILTER "-*EchteTijd*"
    PROPERTIES LABELS ${T_DIR})
  gtest_discover_tests(${doel} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES TEST_FILTER "*EchteTijd*"
    PROPERTIES RUN_SERIAL TRUE LABELS "echte_tijd;${T_DIR}")
endfunction()
