/*
 * Ties each technique to its names, its least rating and the function that looks for it, in one
 * constant table that Techniques() hands out. A finder gets the board, a bound and a step to fill,
 * and its return value says whether it found one. Position matters twice: the ratings must not
 * fall from one entry to the next, and Step::technique is an index into this table, so inserting
 * an entry shifts the index of all those after it.
 */
#include "logic/techniques.h"

namespace shudu {
namespace logic {
namespace {

// Easiest first. A finder whose steps are rated more than its entry says (chains grow with
// their length) still sits at its least rating, so that the search can stop as soon as the
// next entry cannot beat the step in hand.
constexpr Technique kTechniques[] = {
    {"Hidden Single", "排除法（宫）", 12, FindHiddenSingleInBox},
    {"Full House", "唯一空格", 12, FindFullHouse},
    {"Hidden Single", "排除法（行列）", 15, FindHiddenSingleInLine},
    {"Direct Pointing", "直接区块（宫）", 17, FindDirectPointing},
    {"Direct Claiming", "直接区块（行列）", 19, FindDirectClaiming},
    {"Direct Hidden Pair", "直接隐性数对", 20, FindDirectHiddenPair},
    {"Naked Single", "唯一余数", 23, FindNakedSingle},
    {"Direct Hidden Triple", "直接隐性三链数", 25, FindDirectHiddenTriple},
    {"Pointing", "区块（宫）", 26, FindPointing},
    {"Claiming", "区块（行列）", 28, FindClaiming},
    {"Naked Pair", "显性数对", 30, FindNakedPair},
    {"X-Wing", "X-Wing", 32, FindXWing},
    {"Hidden Pair", "隐性数对", 34, FindHiddenPair},
    {"Naked Triple", "显性三链数", 36, FindNakedTriple},
    {"Swordfish", "剑鱼", 38, FindSwordfish},
    {"Hidden Triple", "隐性三链数", 40, FindHiddenTriple},
    {"Skyscraper", "摩天楼", 40, FindSkyscraper},
    {"2-String Kite", "双线风筝", 41, FindTwoStringKite},
    {"Turbot Fish", "多宝鱼", 41, FindTurbotFish},
    {"XY-Wing", "XY-Wing", 42, FindXYWing},
    {"Grouped Turbot Fish", "分组多宝鱼", 43, FindGroupedTurbotFish},
    {"XYZ-Wing", "XYZ-Wing", 44, FindXYZWing},
    {"Unique Rectangle", "唯一矩形", 45, FindUniqueRectangle},
    {"Naked Quad", "显性四链数", 50, FindNakedQuad},
    {"Jellyfish", "水母", 52, FindJellyfish},
    {"Hidden Quad", "隐性四链数", 54, FindHiddenQuad},
    {"X-Chain", "X链", 54, FindStrongLinkChain},
    {"WXYZ-Wing", "WXYZ-Wing", 55, FindWXYZWing},
    {"Bivalue Universal Grave", "全双值坟墓", 56, FindBug},
    {"VWXYZ-Wing", "VWXYZ-Wing", 62, FindVWXYZWing},
    {"X-Cycle", "X环", 65, FindXCycle},
    {"Forcing X-Chain", "X强制链", 66, FindXChain},
    {"Y-Cycle", "Y环", 66, FindYCycle},
    {"UVWXYZ-Wing", "UVWXYZ-Wing", 66, FindUVWXYZWing},
    {"XY-Cycle", "XY环", 70, FindXYCycle},
    {"Forcing Chain", "强制链", 70, FindForcingChain},
    {"TUVWXYZ-Wing", "TUVWXYZ-Wing", 75, FindTUVWXYZWing},
    {"Nishio Forcing Chain", "Nishio 强制链", 75, FindNishio},
    {"Multiple Forcing Chain", "多重强制链", 80, FindMultipleForcingChain},
    {"Dynamic Forcing Chain", "动态强制链", 85, FindDynamicForcingChain},
    {"Dynamic Forcing Chain (+)", "动态强制链（+）", 90, FindDynamicForcingChainPlus},
    {"Nested Forcing Chain", "嵌套强制链", 95, FindNestedForcingChain},
    {"Trial", "试探", 110, FindTrial},
};

}  // namespace

// The span points at a constant array that lives as long as the program, so callers may keep it.
// Tell entries apart by index, not by English name: "Hidden Single" stands twice, at 12 for boxes
// and at 15 for lines.
std::span<const Technique> Techniques() { return kTechniques; }

}  // namespace logic
}  // namespace shudu
