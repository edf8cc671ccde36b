/*
 * Carries a step onto a board or into text, placements before removals in both, and leaves the
 * step itself unchanged.
 */
#include "logic/step.h"

namespace shudu {
namespace logic {

void ApplyStep(const Step& step, CandidateBoard& board) {
  for (const Placement& p : step.placements) {
    // A cell already filled is passed over, so a placement does not overwrite its digit.
    if (board.IsOpen(p.cell)) board.Place(p.cell, p.digit);
  }
  for (const Removal& r : step.removals) board.Remove(r.cell, r.digit);
}

std::string EffectsText(const Step& step) {
  std::string text;
  for (const Placement& p : step.placements) {
    text += (text.empty() ? "" : " ") + CellName(p.cell) + "=" + std::to_string(p.digit);
  }
  for (const Removal& r : step.removals) {
    text += (text.empty() ? "" : " ") + CellName(r.cell) + "-" + std::to_string(r.digit);
  }
  return text;
}

}  // namespace logic
}  // namespace shudu
