// sudoku-solve: solves a list of puzzles, one a line, with the very solver the window uses, and
// prints one line per puzzle. The run itself is in solve_run; here only what ends the process.
#include <new>
#include <string>
#include <vector>

#include "cli/solve_run.h"
#include "platform/console.h"
#include "platform/files.h"

int main(int argc, char** argv) {
  using namespace shudu;
  try {
    // As UTF-8 from the system: Windows's argv cannot name every file; and `*.txt` names the
    // files, as a shell would have made it.
    const std::vector<std::string> arguments =
        ExpandFilePatterns(ProgramArguments(argc, argv));
    const std::vector<std::string> args(arguments.begin() + (arguments.empty() ? 0 : 1),
                                        arguments.end());
    return RunSudokuSolve(args, Streams{});
  } catch (const std::bad_alloc&) {
    // Nothing here may need memory: the message goes out as it is, and a failed write has no
    // one left to tell.
    static constexpr char kMessage[] = "sudoku-solve: out of memory\n";
    [[maybe_unused]] const auto ignored = WriteAll(File::StandardError(), kMessage);
    return kExitNoMemory;
  }
}
