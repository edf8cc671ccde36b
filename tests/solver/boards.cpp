#include "tests/solver/boards.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <unistd.h>

#include <gtest/gtest.h>

void PrintTo(const CandidateList& list, std::ostream* out) {
  *out << '[';
  const char* separator = "";
  for (std::int32_t value : list) {
    *out << separator << value;
    separator = ", ";
  }
  *out << ']';
}

void PrintTo(const CellGrid& board, std::ostream* out) {
  for (int row = 1; row <= 9; ++row) {
    *out << "\n  ";
    for (int column = 1; column <= 9; ++column) {
      PrintTo(board(column, row).candidates, out);
      *out << ' ';
    }
  }
}

CellGrid BoardFromLine(std::string_view line) {
  if (line.size() != 81) throw std::invalid_argument("a board line has 81 characters");
  CellGrid board;
  for (int row = 1; row <= 9; ++row) {
    for (int column = 1; column <= 9; ++column) {
      const char c = line[(row - 1) * 9 + (column - 1)];
      board(column, row).candidates =
          c >= '1' && c <= '9' ? CandidateList{c - '0'} : CandidateList::AllDigits();
    }
  }
  return board;
}

std::string LineOf(const CellGrid& board) {
  std::string line;
  for (int row = 1; row <= 9; ++row) {
    for (int column = 1; column <= 9; ++column) {
      const CandidateList& list = board(column, row).candidates;
      const bool digit = list.Size() == 1 && list.At(1) >= 1 && list.At(1) <= 9;
      line += digit ? static_cast<char>('0' + list.At(1)) : '?';
    }
  }
  return line;
}

std::vector<std::string> PuzzleLines(const std::string& file_name,
                                     const std::vector<int>& line_numbers) {
  std::ifstream in(std::string(SUDOKU_DATA_DIR) + "/" + file_name);
  if (!in) throw std::runtime_error("cannot open puzzle set " + file_name);
  std::vector<std::string> all;
  for (std::string line; std::getline(in, line);) all.push_back(line);
  if (line_numbers.empty()) return all;
  std::vector<std::string> picked;
  for (int number : line_numbers) picked.push_back(all.at(number - 1));
  return picked;
}

bool IsValidSolutionOf(std::string_view solution, std::string_view puzzle) {
  if (solution.size() != 81 || puzzle.size() != 81) return false;
  for (int i = 0; i < 81; ++i) {
    if (solution[i] < '1' || solution[i] > '9') return false;
    if (puzzle[i] >= '1' && puzzle[i] <= '9' && puzzle[i] != solution[i]) return false;
  }
  // 27 units, each of which must hold nine distinct digits.
  for (int unit = 0; unit < 27; ++unit) {
    std::array<bool, 10> seen{};
    for (int k = 0; k < 9; ++k) {
      int row = 0, column = 0;
      if (unit < 9) {
        row = unit, column = k;
      } else if (unit < 18) {
        row = k, column = unit - 9;
      } else {
        row = (unit - 18) / 3 * 3 + k / 3, column = (unit - 18) % 3 * 3 + k % 3;
      }
      const int digit = solution[row * 9 + column] - '0';
      if (seen[digit]) return false;
      seen[digit] = true;
    }
  }
  return true;
}

void Propagate(SudokuSolver& solver) {
  for (bool changed = true; changed;) {
    changed = false;
    for (int column = 1; column <= 9; ++column) {
      for (int row = 1; row <= 9; ++row) changed |= solver.EliminateAt(column, row);
    }
  }
}

bool IsPropagated(const SudokuSolver& solver) {
  SudokuSolver probe;
  probe.AssignCells(solver.cells);
  for (int column = 1; column <= 9; ++column) {
    for (int row = 1; row <= 9; ++row) {
      if (probe.EliminateAt(column, row)) return false;
    }
  }
  return true;
}

std::optional<std::vector<std::string>> QqwingSolutions(const std::vector<std::string>& puzzles) {
  if (std::system("command -v qqwing >/dev/null 2>&1") != 0) return std::nullopt;
  // One file per process: ctest runs the tests of this program side by side.
  const std::string input =
      testing::TempDir() + "solver_test_qqwing_" + std::to_string(getpid()) + ".txt";
  {
    std::ofstream out(input);
    for (const std::string& puzzle : puzzles) out << puzzle << '\n';
  }
  const std::string command = "qqwing --solve --one-line < '" + input + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::vector<std::string> solutions;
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
  std::remove(input.c_str());
  return solutions;
}
