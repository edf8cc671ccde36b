# GoogleTest for the tests. A native build uses the installed one (Debian libgtest-dev,
# libgmock-dev); a cross build has none for its target system, so it builds GoogleTest's sources
# (Debian googletest) into the build folder with the same compiler.
if(NOT CMAKE_CROSSCOMPILING)
  find_package(GTest REQUIRED)
  return()
endif()

set(SUDOKU_GOOGLETEST_SOURCE_DIR /usr/src/googletest CACHE PATH
  "GoogleTest's sources, built for a cross build")
if(NOT EXISTS ${SUDOKU_GOOGLETEST_SOURCE_DIR}/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${SUDOKU_GOOGLETEST_SOURCE_DIR} "
    "(Debian googletest; scripts/install-deps.sh windows installs it)")
endif()
set(CMAKE_POLICY_DEFAULT_CMP0077 NEW)  # the two options below hold inside its files
set(INSTALL_GTEST OFF)
set(BUILD_GMOCK ON)
# SYSTEM: its headers raise none of our warnings. Its targets carry the names that
# find_package gives: GTest::gtest, GTest::gtest_main, GTest::gmock.
add_subdirectory(${SUDOKU_GOOGLETEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest
  EXCLUDE_FROM_ALL SYSTEM)
