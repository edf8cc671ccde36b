// Chains of two strong links on one digit (Skyscraper, 2-string kite, Turbot fish) and the
// wings: a few cells that between them hold as many digits as cells.
#include <array>
#include <bit>
#include <string>

#include "logic/techniques.h"

namespace shudu {
namespace logic {
namespace {

// One end of a strong link: a cell, or a group of cells where a box crosses a line.
struct LinkEnd {
  CellSet set;
  int cells[3];
  int n = 0;
  void Add(int cell) {
    set.Add(cell);
    cells[n++] = cell;
  }
};

struct StrongLink {
  LinkEnd a, b;
  int unit;
  bool grouped;
};

// Units in which the digit's places fall into two ends, each a cell or (with groups) the cells
// of one box-line crossing: one of the two ends holds the digit.
int StrongLinks(const CandidateBoard& board, int d, bool groups, StrongLink* links) {
  int n = 0;
  for (int unit = 0; unit < 27; ++unit) {
    const unsigned p = board.Positions(unit, d);
    const int count = std::popcount(p);
    if (count == 2) {
      const int a = UnitCells(unit)[std::countr_zero(p)];
      const int b = UnitCells(unit)[31 - std::countl_zero(p)];
      // A box's pair that also shares a line is that line's link.
      if (unit >= 18 && (RowOf(a) == RowOf(b) || ColumnOf(a) == ColumnOf(b))) continue;
      StrongLink& link = links[n++];
      link = {};
      link.a.Add(a);
      link.b.Add(b);
      link.unit = unit;
      link.grouped = false;
      continue;
    }
    if (!groups || count < 3 || count > 6) continue;
    // Split the places by box (a line) or by row and by column (a box).
    for (int split = 0; split < 2; ++split) {
      if (unit < 18 && split == 1) break;
      auto part = [&](int cell) { return unit < 18 ? BoxOf(cell) : split == 0 ? RowOf(cell) : ColumnOf(cell); };
      int first = -1, second = -1;
      bool two = true;
      for (unsigned q = p; q; q &= q - 1) {
        const int k = part(UnitCells(unit)[std::countr_zero(q)]);
        if (first < 0 || k == first) first = k;
        else if (second < 0 || k == second) second = k;
        else two = false;
      }
      if (!two || second < 0) continue;
      StrongLink& link = links[n++];
      link = {};
      for (unsigned q = p; q; q &= q - 1) {
        const int cell = UnitCells(unit)[std::countr_zero(q)];
        (part(cell) == first ? link.a : link.b).Add(cell);
      }
      link.unit = unit;
      link.grouped = true;
    }
  }
  return n;
}

enum class TwoLinkKind { kSkyscraper, kKite, kTurbot, kGrouped };

TwoLinkKind KindOf(const StrongLink& one, const StrongLink& two, int joint_a, int joint_b) {
  if (one.grouped || two.grouped) return TwoLinkKind::kGrouped;
  const int kind1 = one.unit / 9, kind2 = two.unit / 9;
  if (kind1 < 2 && kind1 == kind2) return TwoLinkKind::kSkyscraper;
  if (kind1 < 2 && kind2 < 2 && BoxOf(joint_a) == BoxOf(joint_b)) return TwoLinkKind::kKite;
  return TwoLinkKind::kTurbot;
}

bool AllSee(const LinkEnd& x, const LinkEnd& y) {
  for (int i = 0; i < x.n; ++i) {
    for (int j = 0; j < y.n; ++j) {
      if (!Sees(x.cells[i], y.cells[j])) return false;
    }
  }
  return true;
}

CellSet SeenByAll(const LinkEnd& end) {
  CellSet seen{~std::uint64_t{0}, ~std::uint64_t{0}};
  for (int i = 0; i < end.n; ++i) seen = seen & PeerSet(end.cells[i]);
  return seen;
}

std::string EndName(const LinkEnd& end) {
  std::string name;
  for (int i = 0; i < end.n; ++i) name += (i ? "," : "") + CellName(end.cells[i]);
  return end.n > 1 ? "(" + name + ")" : name;
}

constexpr int kTwoLinkRatings[] = {40, 41, 41, 43};

// Two strong links on d whose inner ends see each other: one of the far ends holds d, so
// every cell seeing both far ends loses it.
bool FindTwoLinks(const CandidateBoard& board, TwoLinkKind wanted, Step& step) {
  StrongLink links[64];
  for (int d = 1; d <= 9; ++d) {
    const int n = StrongLinks(board, d, wanted == TwoLinkKind::kGrouped, links);
    for (int i = 0; i < n; ++i) {
      for (int j = i + 1; j < n; ++j) {
        for (int flip = 0; flip < 4; ++flip) {
          const StrongLink& one = links[i];
          const StrongLink& two = links[j];
          const LinkEnd& joint_a = flip & 1 ? one.b : one.a;
          const LinkEnd& far_a = flip & 1 ? one.a : one.b;
          const LinkEnd& joint_b = flip & 2 ? two.b : two.a;
          const LinkEnd& far_b = flip & 2 ? two.a : two.b;
          const CellSet ends = far_a.set | far_b.set;
          if (!(joint_a.set & joint_b.set).Empty() || !(ends & (joint_a.set | joint_b.set)).Empty() ||
              !(far_a.set & far_b.set).Empty()) {
            continue;
          }
          if (!AllSee(joint_a, joint_b) ||
              KindOf(one, two, joint_a.cells[0], joint_b.cells[0]) != wanted) {
            continue;
          }
          // A link that already lies in the other's unit makes no chain.
          if (AllSee(far_a, joint_b) && AllSee(far_a, far_b) && AllSee(joint_a, far_b)) continue;
          const CellSet targets = SeenByAll(far_a) & SeenByAll(far_b);
          step.removals.clear();
          for (int cell = 0; cell < 81; ++cell) {
            if (targets.Has(cell) && !ends.Has(cell) && board.Has(cell, d)) step.Drop(cell, d);
          }
          if (step.removals.empty()) continue;
          step.cells.clear();
          for (const LinkEnd* end : {&far_a, &joint_a, &joint_b, &far_b}) {
            step.cells.insert(step.cells.end(), end->cells, end->cells + end->n);
          }
          step.rating = kTwoLinkRatings[static_cast<int>(wanted)];
          step.units = {one.unit, two.unit};
          step.proof = std::to_string(d) + " in " + EndName(far_a) + " or " + EndName(far_b) +
                       " (strong links in " + UnitName(one.unit) + " and " + UnitName(two.unit) + ")";
          return true;
        }
      }
    }
  }
  return false;
}

// Cells that see every cell of the set holding z, z removed from them.
bool DropSeeingAll(const CandidateBoard& board, const int* cells, int n, int z, Step& step) {
  CellSet seen{~std::uint64_t{0}, ~std::uint64_t{0}};
  for (int k = 0; k < n; ++k) {
    if (board.Has(cells[k], z)) seen = seen & PeerSet(cells[k]);
  }
  step.removals.clear();
  for (int cell = 0; cell < 81; ++cell) {
    if (seen.Has(cell) && board.Has(cell, z)) step.Drop(cell, z);
  }
  return !step.removals.empty();
}

// A wing of `size` cells: a pivot and size - 1 of its peers holding between them exactly
// `size` digits, every digit but one (z) confined to cells that all see each other. Then one
// of the cells holding z is z, and every cell seeing all of them loses z. With z_in_pivot, z
// must be a candidate of the pivot (XYZ-Wing); otherwise the pivot lacks z (XY-Wing) when
// size is 3, and for larger wings either is allowed.
struct WingSearch {
  const CandidateBoard& board;
  int size;
  int want_z_in_pivot;  // 1: required, 0: forbidden, -1: either
  Step& step;
  int cells[8] = {};
  int peers[20] = {};
  int peer_count = 0;

  bool Check(Mask digits) {
    int z = 0;
    for (int d = 1; d <= 9; ++d) {
      if (!(digits & Bit(d))) continue;
      bool restricted = true;
      for (int i = 0; i < size && restricted; ++i) {
        if (!board.Has(cells[i], d)) continue;
        for (int j = i + 1; j < size; ++j) {
          if (board.Has(cells[j], d) && !Sees(cells[i], cells[j])) {
            restricted = false;
            break;
          }
        }
      }
      if (restricted) continue;
      if (z) return false;
      z = d;
    }
    if (!z) return false;
    const bool z_in_pivot = board.Has(cells[0], z);
    if (want_z_in_pivot == 1 && !z_in_pivot) return false;
    if (want_z_in_pivot == 0 && z_in_pivot) return false;
    if (!DropSeeingAll(board, cells, size, z, step)) return false;
    step.cells.assign(cells, cells + size);
    step.units.clear();
    // WXYZ- and VWXYZ-Wings: a tenth more when z lies in a cell of more than two candidates.
    static constexpr int kBase[8] = {0, 0, 0, 0, 55, 62, 66, 75};
    bool z_in_wide_cell = false;
    for (int i = 0; i < size; ++i) {
      z_in_wide_cell = z_in_wide_cell ||
                       (board.Has(cells[i], z) && std::popcount(static_cast<unsigned>(board.Candidates(cells[i]))) > 2);
    }
    if (size >= 4) step.rating = kBase[size] + (z_in_wide_cell && size <= 5 ? 1 : 0);
    step.proof = std::to_string(size) + " cells hold " + std::to_string(size) +
                 " digits; one of them is " + std::to_string(z);
    return true;
  }

  bool Extend(int depth, int from, Mask digits) {
    if (depth == size) return std::popcount(static_cast<unsigned>(digits)) == size && Check(digits);
    for (int k = from; k < peer_count; ++k) {
      const Mask next = digits | board.Candidates(peers[k]);
      if (std::popcount(static_cast<unsigned>(next)) > size) continue;
      cells[depth] = peers[k];
      if (Extend(depth + 1, k + 1, next)) return true;
    }
    return false;
  }

  bool Run() {
    for (int pivot = 0; pivot < 81; ++pivot) {
      const Mask m = board.Candidates(pivot);
      const int n = std::popcount(static_cast<unsigned>(m));
      if (!board.IsOpen(pivot) || n < 2 || n > size) continue;
      peer_count = 0;
      // The XY- and XYZ-Wing's pincers hold two candidates each.
      const int most = size == 3 ? 2 : size;
      for (int peer : Geo().peers[pivot]) {
        const int k = std::popcount(static_cast<unsigned>(board.Candidates(peer)));
        if (board.IsOpen(peer) && k >= 2 && k <= most) peers[peer_count++] = peer;
      }
      cells[0] = pivot;
      if (Extend(1, 0, m)) return true;
    }
    return false;
  }
};

bool FindWing(const CandidateBoard& board, int size, int z_in_pivot, Step& step) {
  WingSearch search{board, size, z_in_pivot, step};
  return search.Run();
}

}  // namespace

// An X-chain of 3 to 8 strong links on one digit, each pair of them joined by cells that see
// each other: if the first cell lacks the digit the last holds it, so every cell seeing both
// loses it. Rated by its strong links, 5.4 for three and 0.4 more for each further one.
bool FindStrongLinkChain(const CandidateBoard& board, int bound, Step& step) {
  constexpr int kMostLinks = 8;
  int best = bound;
  for (int d = 1; d <= 9; ++d) {
    // The cells a cell is strongly linked to, by a unit where d has just those two places.
    std::array<std::array<std::uint8_t, 3>, 81> strong{};
    std::array<std::uint8_t, 81> strong_count{};
    for (int unit = 0; unit < 27; ++unit) {
      const unsigned p = board.Positions(unit, d);
      if (std::popcount(p) != 2) continue;
      const int a = UnitCells(unit)[std::countr_zero(p)];
      const int b = UnitCells(unit)[31 - std::countl_zero(p)];
      auto add = [&](int from, int to) {
        for (int k = 0; k < strong_count[from]; ++k) {
          if (strong[from][k] == to) return;
        }
        strong[from][strong_count[from]++] = static_cast<std::uint8_t>(to);
      };
      add(a, b);
      add(b, a);
    }
    for (int start = 0; start < 81; ++start) {
      if (!strong_count[start]) continue;
      // Breadth first over (cell, on): on after a strong link, off after a weak one.
      std::array<std::int8_t, 162> links;
      std::array<std::int16_t, 162> parent;
      links.fill(-1);
      std::int16_t queue[162];
      int head = 0, tail = 0;
      links[2 * start] = 0;
      parent[2 * start] = -1;
      queue[tail++] = static_cast<std::int16_t>(2 * start);
      while (head < tail) {
        const int state = queue[head++], cell = state / 2, on = state % 2;
        const int k = links[state];
        if (on && k >= 3 && cell != start && 54 + 4 * (k - 3) < best) {
          Step found;
          for (int target = 0; target < 81; ++target) {
            if (target != start && target != cell && board.Has(target, d) && Sees(target, start) &&
                Sees(target, cell)) {
              found.Drop(target, d);
            }
          }
          if (!found.removals.empty()) {
            for (int s = state; s >= 0; s = parent[s]) found.cells.insert(found.cells.begin(), s / 2);
            found.rating = 54 + 4 * (k - 3);
            found.proof = std::to_string(d) + " in " + CellName(start) + " or " + CellName(cell) +
                          " (" + std::to_string(k) + " strong links)";
            best = found.rating;
            step = std::move(found);
          }
        }
        if (!on && k == kMostLinks) continue;
        auto visit = [&](int next) {
          if (links[next] >= 0) return;
          links[next] = static_cast<std::int8_t>(k + (next % 2));
          parent[next] = static_cast<std::int16_t>(state);
          queue[tail++] = static_cast<std::int16_t>(next);
        };
        if (on) {
          for (int peer : Geo().peers[cell]) {
            if (board.Has(peer, d)) visit(2 * peer);
          }
        } else {
          for (int i = 0; i < strong_count[cell]; ++i) visit(2 * strong[cell][i] + 1);
        }
      }
    }
  }
  return best < bound;
}

bool FindSkyscraper(const CandidateBoard& b, int, Step& s) {
  return FindTwoLinks(b, TwoLinkKind::kSkyscraper, s);
}
bool FindTwoStringKite(const CandidateBoard& b, int, Step& s) {
  return FindTwoLinks(b, TwoLinkKind::kKite, s);
}
bool FindTurbotFish(const CandidateBoard& b, int, Step& s) {
  return FindTwoLinks(b, TwoLinkKind::kTurbot, s);
}
bool FindGroupedTurbotFish(const CandidateBoard& b, int, Step& s) {
  return FindTwoLinks(b, TwoLinkKind::kGrouped, s);
}
bool FindXYWing(const CandidateBoard& b, int, Step& s) { return FindWing(b, 3, 0, s); }
bool FindXYZWing(const CandidateBoard& b, int, Step& s) { return FindWing(b, 3, 1, s); }
bool FindWXYZWing(const CandidateBoard& b, int, Step& s) { return FindWing(b, 4, -1, s); }
bool FindVWXYZWing(const CandidateBoard& b, int, Step& s) { return FindWing(b, 5, -1, s); }
bool FindUVWXYZWing(const CandidateBoard& b, int, Step& s) { return FindWing(b, 6, -1, s); }
bool FindTUVWXYZWing(const CandidateBoard& b, int, Step& s) { return FindWing(b, 7, -1, s); }

}  // namespace logic
}  // namespace shudu
