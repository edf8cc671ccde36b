#include "tests/support/qqwing.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/child_process.h"

namespace shudu {
namespace {

constexpr std::size_t kSlices = 8;

// The puzzles in a new file of their own: tests run side by side, each with its own qqwing.
std::string WriteTemporaryFile(const std::vector<std::string>& puzzles, std::size_t first,
                               std::size_t end) {
  std::string path = (std::filesystem::temp_directory_path() / "sudoku_qqwing_XXXXXX").string();
  const int fd = mkstemp(path.data());
  if (fd >= 0) close(fd);
  std::ofstream out(path);
  for (std::size_t i = first; i < end; ++i) out << puzzles[i] << '\n';
  return path;
}

// qqwing's output lines for the puzzles of the file, which it then removes.
std::vector<std::string> RunOnFile(const std::vector<std::string>& argv, const std::string& path) {
  ChildOptions options;
  options.in = InputFile(path);
  options.seconds = 600;
  const ChildEnd end = RunProgram(argv, options);
  std::remove(path.c_str());
  std::vector<std::string> lines;
  std::istringstream out(end.out);
  for (std::string line; std::getline(out, line);) lines.push_back(line);
  return lines;
}

// qqwing with argv on slices of the puzzles at once, each output line through keep (which
// gives an empty text for a line that answers no puzzle), in the order of the puzzles.
std::vector<std::future<std::vector<std::string>>> StartSlices(
    const std::vector<std::string>& puzzles, std::vector<std::string> argv,
    std::string (*keep)(const std::string& line)) {
  std::vector<std::future<std::vector<std::string>>> slices;
  const std::size_t per_slice = (puzzles.size() + kSlices - 1) / kSlices;
  for (std::size_t first = 0; first < puzzles.size(); first += per_slice) {
    const std::string path =
        WriteTemporaryFile(puzzles, first, std::min(first + per_slice, puzzles.size()));
    slices.push_back(std::async(std::launch::async, [argv, path, keep] {
      std::vector<std::string> kept;
      for (const std::string& line : RunOnFile(argv, path)) {
        std::string answer = keep(line);
        if (!answer.empty()) kept.push_back(std::move(answer));
      }
      return kept;
    }));
  }
  return slices;
}

std::vector<std::string> Joined(std::vector<std::future<std::vector<std::string>>>& slices) {
  std::vector<std::string> lines;
  for (auto& slice : slices) {
    for (std::string& line : slice.get()) lines.push_back(std::move(line));
  }
  return lines;
}

std::string SolutionLine(const std::string& line) { return line.size() == 81 ? line : ""; }

// qqwing says "The solution to the puzzle is unique" or "There are N solutions".
std::string CountLine(const std::string& line) {
  if (line.find("unique") != std::string::npos) return "1";
  if (line.rfind("There are ", 0) != 0) return "";
  return std::stol(line.substr(10)) >= 2 ? "2+" : line.substr(10, 1);
}

}  // namespace

QqwingRun::QqwingRun(const std::vector<std::string>& puzzles) : installed_(OnPath("qqwing")) {
  if (!installed_) return;
  slices_ = StartSlices(puzzles, {"qqwing", "--solve", "--one-line"}, SolutionLine);
}

std::optional<std::vector<std::string>> QqwingRun::Solutions() {
  if (!installed_) return std::nullopt;
  return Joined(slices_);
}

std::optional<std::vector<std::string>> QqwingSolutions(const std::vector<std::string>& puzzles) {
  return QqwingRun(puzzles).Solutions();
}

std::optional<std::vector<std::string>> QqwingCounts(const std::vector<std::string>& puzzles) {
  if (!OnPath("qqwing")) return std::nullopt;
  auto slices = StartSlices(
      puzzles, {"qqwing", "--solve", "--count-solutions", "--nosolution", "--one-line"},
      CountLine);
  return Joined(slices);
}

}  // namespace shudu
