// sudoku-solve as a function of its arguments and three open files, so that tests and the
// fuzzer reach its reading and writing as the program does.
#pragma once

#include <string>
#include <vector>

#include "platform/files.h"

namespace shudu {

// The exit statuses.
inline constexpr int kExitSolved = 0;       // every puzzle was read (and solved, unless counting)
inline constexpr int kExitUnsolved = 1;     // some puzzle had no solution
inline constexpr int kExitBadInput = 2;     // bad input or usage: an input could not be read
inline constexpr int kExitNoMemory = 3;     // memory ran out
inline constexpr int kExitWriteError = 4;   // the results could not be written

// Where the run reads "-" from and writes its results and messages to.
struct Streams {
  File in = File::StandardInput();
  File out = File::StandardOutput();
  File err = File::StandardError();
};

// Runs sudoku-solve with args (without the program's name) and gives the exit status. Exhausted
// memory is left to the caller (std::bad_alloc).
int RunSudokuSolve(const std::vector<std::string>& args, const Streams& streams);

}  // namespace shudu
