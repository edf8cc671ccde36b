// sudoku-solve's reading and writing on arbitrary bytes: the bytes go to a file (or a pipe on
// standard input), RunSudokuSolve reads them through ReadWholeFile and writes its lines to a
// file, or to a full disk. The first byte picks the options. What must hold: the status is one
// of the five exit statuses and matches what was written; a file read in pieces gives the puzzles
// the puzzle reader finds in the whole text, and a --grid file the board the window's file
// format makes of the whole text; every printed line has one of the printed forms; the
// streaming reader of that format gives, for any pieces, the items of the whole text.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cli/result_text.h"
#include "cli/solve_run.h"
#include "platform/files.h"
#include "puzzle_formats/givens.h"
#include "puzzle_formats/puzzle_file.h"
#include "puzzle_formats/puzzle_text.h"
#include "solver/sudoku_solver.h"
#include "tests/fuzz/fuzz_check.h"

namespace shudu {
namespace {

std::string ScratchPath(const char* what) {
  return "/tmp/sudoku_fuzz_cli_io_" + std::to_string(getpid()) + "_" + what;
}

void PutFile(const std::string& path, std::string_view bytes) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  FuzzCheck(fd >= 0, [&] { return "cannot write " + path; });
  for (std::size_t at = 0; at < bytes.size();) {
    const ssize_t count = write(fd, bytes.data() + at, bytes.size() - at);
    FuzzCheck(count > 0, [&] { return "cannot write " + path; });
    at += static_cast<std::size_t>(count);
  }
  close(fd);
}

std::string GetFile(const std::string& path) {
  std::string bytes;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  char piece[4096];
  for (ssize_t count; fd >= 0 && (count = read(fd, piece, sizeof piece)) > 0;) {
    bytes.append(piece, static_cast<std::size_t>(count));
  }
  if (fd >= 0) close(fd);
  return bytes;
}

// The line sudoku-solve prints for a board, solved the plain way.
std::string ExpectedLine(const Givens& givens, bool candidates) {
  SudokuSolver solver;
  CellGrid result;
  solver.ReadFromGrid(givens);
  if (solver.Solve(result)) return "no solution";
  const std::optional<std::string> digits = SolutionDigits(result);
  return !candidates && digits ? *digits : CandidatesText(result);
}

bool IsPrintedForm(std::string_view line, bool candidates, bool count) {
  if (count) {
    if (line.ends_with('+')) line.remove_suffix(1);
    return !line.empty() && line.find_first_not_of("0123456789") == std::string_view::npos;
  }
  if (candidates) return !line.empty();
  if (line == "no solution") return true;
  return line.size() == 81 && line.find_first_not_of("123456789") == std::string_view::npos;
}

// The file format's reader fed in pieces cut at the given sizes, against the whole text.
void CheckPieces(std::string_view text, std::uint8_t seed) {
  const BoardTexts whole = ReadPuzzleFileText(text);
  PuzzleTextReader reader;
  std::size_t at = 0;
  for (std::size_t step = 1 + seed % 7; at < text.size(); step = 1 + (step * 5 + seed) % 11) {
    if (!reader.Take(text.substr(at, step))) break;
    at += step;
  }
  reader.Finish();
  const BoardTexts pieces = std::move(reader).Texts();
  for (int row = 1; row <= 9; ++row) {
    for (int column = 1; column <= 9; ++column) {
      FuzzCheck(pieces(row, column) == whole(row, column), [&] {
        return "PuzzleTextReader in pieces of " + Quoted(text) + ": row " +
               std::to_string(row) + " column " + std::to_string(column) + " differs";
      });
    }
  }
}

}  // namespace
}  // namespace shudu

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace shudu;
  if (size == 0) return 0;
  const std::uint8_t flags = data[0];
  const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
  const bool grid = flags & 1, candidates = flags & 2, count = flags & 4,
             two_jobs = flags & 8, through_stdin = flags & 16, full_disk = (flags & 0xE0) == 0xE0;

  CheckPieces(bytes, flags);
  // Texts that are not digits 1..9 make boards only the step-by-step search takes, which may
  // run for minutes; the reading is the same for them.
  if (grid) {
    const Givens givens = GivensOf(ReadPuzzleFileText(bytes));
    for (int column = 1; column <= 9; ++column) {
      for (int row = 1; row <= 9; ++row) {
        const std::optional<std::int32_t>& given = givens(column, row);
        if (given && (*given < 1 || *given > 9)) return 0;
      }
    }
  }

  static const std::string input = ScratchPath("in"), output = ScratchPath("out");
  PutFile(input, bytes);
  std::vector<std::string> args = {"-j", two_jobs ? "2" : "1"};
  if (candidates) args.push_back("--candidates");
  if (count) args.push_back("--count=3");
  if (grid) args.push_back("--grid");
  args.push_back(through_stdin ? "-" : input);

  int in = -1;
  int pipe_ends[2] = {-1, -1};
  if (through_stdin) {
    // A pipe, as from another program; small inputs fit its buffer, so no writer must wait.
    FuzzCheck(pipe(pipe_ends) == 0 && bytes.size() < 60000, [] { return "no pipe"; });
    if (!bytes.empty()) {
      FuzzCheck(write(pipe_ends[1], bytes.data(), bytes.size()) ==
                    static_cast<ssize_t>(bytes.size()),
                [] { return "short write to the pipe"; });
    }
    close(pipe_ends[1]);
    in = pipe_ends[0];
  }
  const int out = full_disk ? open("/dev/full", O_WRONLY | O_CLOEXEC)
                            : open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  const int err = open("/dev/null", O_WRONLY | O_CLOEXEC);
  int status = 0;
  {
    Streams streams;
    if (in >= 0) streams.in = File::Borrow(in);
    streams.out = File::Borrow(out);
    streams.err = File::Borrow(err);
    status = RunSudokuSolve(args, streams);
  }
  close(out);
  close(err);
  if (pipe_ends[0] >= 0) close(pipe_ends[0]);

  const std::string written = full_disk ? std::string() : GetFile(output);
  std::vector<std::string_view> lines;
  for (std::size_t at = 0; at < written.size();) {
    const std::size_t end = written.find('\n', at);
    FuzzCheck(end != std::string::npos, [&] { return "an unfinished output line"; });
    lines.push_back(std::string_view(written).substr(at, end - at));
    at = end + 1;
  }
  FuzzCheck(status == kExitSolved || status == kExitUnsolved || status == kExitBadInput ||
                (status == kExitWriteError && full_disk),
            [&] { return "status " + std::to_string(status) + " for " + Quoted(bytes); });
  if (full_disk) {
    // Only when nothing was to be written can a full disk go unnoticed.
    return 0;
  }
  for (const std::string_view line : lines) {
    FuzzCheck(IsPrintedForm(line, candidates, count),
              [&] { return "printed " + Quoted(line) + " for " + Quoted(bytes); });
  }
  if (!grid) {
    // A file is read as the puzzle reader reads the whole text, except that a collection's
    // bad lines are named one by one while its other puzzles are still solved.
    const PuzzleText whole = ReadPuzzleText(bytes);
    if (whole.error.ends_with("expected a puzzle, got the end of the text")) {
      FuzzCheck(status == kExitSolved && lines.empty(),
                [&] { return "a text without puzzles: status " + std::to_string(status); });
    } else if (!whole.error.empty()) {
      FuzzCheck(status == kExitBadInput, [&] {
        return Quoted(bytes) + " is refused (" + whole.error + "), status " +
               std::to_string(status);
      });
    } else {
      FuzzCheck(status != kExitBadInput && lines.size() == whole.puzzles.size(), [&] {
        return Quoted(bytes) + " holds " + std::to_string(whole.puzzles.size()) +
               " puzzles, printed " + std::to_string(lines.size()) + " lines, status " +
               std::to_string(status);
      });
      for (std::size_t i = 0; i < lines.size() && !count; ++i) {
        const std::string expected = ExpectedLine(GivensOf(whole.puzzles[i]), candidates);
        FuzzCheck(lines[i] == expected, [&] {
          return "puzzle " + std::to_string(i + 1) + " of " + Quoted(bytes) + " printed " +
                 Quoted(lines[i]) + ", expected " + Quoted(expected);
        });
      }
    }
  }
  if (grid) {
    const Givens givens = GivensOf(ReadPuzzleFileText(bytes));
    FuzzCheck(lines.size() == 1, [&] { return "--grid printed no single line"; });
    if (!count) {
      const std::string expected = ExpectedLine(givens, candidates);
      FuzzCheck(lines[0] == expected, [&] {
        return "--grid of " + Quoted(bytes) + " printed " + Quoted(lines[0]) + ", expected " +
               Quoted(expected);
      });
    }
  }
  return 0;
}
