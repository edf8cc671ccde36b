#include "tests/support/qqwing.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <unistd.h>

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

// qqwing's output lines of 81 characters for the puzzles of the file, which it then removes.
std::vector<std::string> SolveFile(const std::string& path) {
  std::vector<std::string> solutions;
  const std::string command = "qqwing --solve --one-line < '" + path + "'";
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::string line;
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
      if (c != '\n') {
        line += static_cast<char>(c);
        continue;
      }
      if (line.size() == 81) solutions.push_back(line);
      line.clear();
    }
    pclose(pipe);
  }
  std::remove(path.c_str());
  return solutions;
}

}  // namespace

QqwingRun::QqwingRun(const std::vector<std::string>& puzzles)
    : installed_(std::system("command -v qqwing >/dev/null 2>&1") == 0) {
  if (!installed_) return;
  const std::size_t per_slice = (puzzles.size() + kSlices - 1) / kSlices;
  for (std::size_t first = 0; first < puzzles.size(); first += per_slice) {
    const std::string path =
        WriteTemporaryFile(puzzles, first, std::min(first + per_slice, puzzles.size()));
    slices_.push_back(std::async(std::launch::async, SolveFile, path));
  }
}

std::optional<std::vector<std::string>> QqwingRun::Solutions() {
  if (!installed_) return std::nullopt;
  std::vector<std::string> solutions;
  for (auto& slice : slices_) {
    for (std::string& line : slice.get()) solutions.push_back(std::move(line));
  }
  return solutions;
}

std::optional<std::vector<std::string>> QqwingSolutions(const std::vector<std::string>& puzzles) {
  return QqwingRun(puzzles).Solutions();
}
