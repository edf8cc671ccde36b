# The Windows build's own parts: what it leaves out for now, its resources and its packages.

# Neither whole-file reads (platform/files_windows.cpp) nor the window backend
# (SUDOKU_BACKEND=win32) exists for Windows yet: the board window, sudoku-solve and the window
# program wait for them; the solver, the puzzle texts and the platform's plain C++ build and
# are tested under wine.
set(SUDOKU_FILES OFF)
message(STATUS "Left out: the board window and sudoku-solve (no Windows file reads yet)")
if(SUDOKU_GUI)
  set(SUDOKU_GUI OFF)
  message(STATUS "Left out: the window program sudoku (no Windows backend yet)")
endif()

# Test programs list their tests when ctest runs, not at build time: building needs no wine.
set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
