// How the benches read a puzzle set: a shared set by its name ("top95"), or any file by a path
// (a name with a '/'), one puzzle a line; lines shorter than a puzzle are left out.
#pragma once

#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace shudu {

inline std::string SetPath(const std::string& name) {
  return name.find('/') != std::string::npos ? name : std::string(SUDOKU_DATA_DIR) + "/" + name;
}

// The lines that hold a puzzle, each whole (a rating or a tag may follow the 81 cells); none
// when the file cannot be read.
inline std::optional<std::vector<std::string>> PuzzleLinesOf(const std::string& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (line.size() >= 81) lines.push_back(line);
  }
  return lines;
}

}  // namespace shudu
