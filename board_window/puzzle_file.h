// The puzzle file 数独.txt beside the program: lines at CR LF fill the board rows, items at ","
// the board columns, "0" stands for an empty cell. Read only, never written.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/grid_model.h"

// The path of the puzzle file: the program's directory followed by "/数独.txt".
std::string PuzzleFilePath();

// Divides a puzzle text into lines and items as it arrives, piece by piece, keeping only what a
// grid can show: the first items of the first lines. Lines and items beyond them address cells
// that do not exist, and a zero byte ends the text, so reading can stop there; what is kept is
// exactly what dividing the whole text would give for those cells. So a file of any size costs
// no more than the items it fills in (one of which may be long: a cell takes any text).
class PuzzleTextReader {
 public:
  // Keeps up to rows lines of up to columns items each.
  PuzzleTextReader(int rows, int columns);

  // Takes the next bytes of the text; false once nothing that follows can matter.
  bool Take(std::string_view bytes);
  // The text has ended (it need not be called when Take returned false).
  void Finish();

  // Moves the items kept into the grid cells they address ("0" as the empty text). Cells the
  // text did not reach keep their texts. Does not restyle.
  void WriteInto(GridModel& grid);

 private:
  void EndItem();
  void EndLine();

  std::size_t rows_, columns_;
  std::vector<std::vector<std::string>> lines_;  // complete lines, their kept items
  std::vector<std::string> items_;               // the current line's finished items
  std::string item_;                             // the current item, while it is kept
  std::size_t items_in_line_ = 0;                // finished items, kept or not
  bool after_cr_ = false;                        // the last byte was a CR not yet placed
  bool ended_ = false;
};

// Writes the items of a puzzle text into the grid cells they address, cutting the text at its
// first zero byte. Cells the text does not reach keep their texts; what lies outside the grid
// is ignored. Does not restyle.
void WritePuzzleText(GridModel& grid, std::string_view bytes);

// Reads the puzzle file into the grid and restyles the board, in every case. A missing, empty
// or unreadable file, or anything but a regular file, changes no text and says nothing.
void LoadPuzzleFile(GridModel& grid);
