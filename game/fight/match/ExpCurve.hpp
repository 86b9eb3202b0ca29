#pragma once
// The fighter's experience curve. EXP is a running total: level L runs from expStart(L) up to
// expNeed(L). The last threshold (level 71) is a cap, not part of the series.

#include <cstddef>
#include <iterator>

namespace sky {

inline constexpr int kTopCurveLevel = 71;

struct ExpRow {
  int level;
  int need;  // the running total at which this level ends
};
// clang-format off
inline constexpr ExpRow kExpCurve[] = {
    // lvl  need
    { 0,      50},
    { 1,     150},
    { 2,     300},
    { 3,     450},
    { 4,     650},
    { 5,     900},
    { 6,    1200},
    { 7,    1500},
    { 8,    1900},
    { 9,    2300},
    {10,    2800},
    {11,    3400},
    {12,    4000},
    {13,    4700},
    {14,    5500},
    {15,    6500},
    {16,    7500},
    {17,    8700},
    {18,   10000},
    {19,   11500},
    {20,   13000},
    {21,   14500},
    {22,   16000},
    {23,   17500},
    {24,   19000},
    {25,   21000},
    {26,   23000},
    {27,   25000},
    {28,   27000},
    {29,   29000},
    {30,   31000},
    {31,   33000},
    {32,   35000},
    {33,   37500},
    {34,   40000},
    {35,   42500},
    {36,   45000},
    {37,   47500},
    {38,   50000},
    {39,   52500},
    {40,   55000},
    {41,   58000},
    {42,   61000},
    {43,   64000},
    {44,   67000},
    {45,   70000},
    {46,   73000},
    {47,   76500},
    {48,   80000},
    {49,   83500},
    {50,   87000},
    {51,   90500},
    {52,   94000},
    {53,   98000},
    {54,  102000},
    {55,  106000},
    {56,  110000},
    {57,  115000},
    {58,  120000},
    {59,  125000},
    {60,  130000},
    {61,  135000},
    {62,  140000},
    {63,  145000},
    {64,  150000},
    {65,  155000},
    {66,  160000},
    {67,  165000},
    {68,  170000},
    {69,  175000},
    {70,  180000},
    {71, 9800000},
};
// clang-format on
static_assert(std::size(kExpCurve) == kTopCurveLevel + 1);

// Every row sits at its own level, in order.
constexpr bool expCurveInOrder() {
  for (std::size_t i = 0; i < std::size(kExpCurve); ++i)
    if (kExpCurve[i].level != static_cast<int>(i)) return false;
  return true;
}
static_assert(expCurveInOrder());

// Where level L ends, for L in 0..kTopCurveLevel.
constexpr int expNeed(int level) {
  return kExpCurve[level].need;
}
// Where level L began: 0 for level 0, else the previous level's threshold.
constexpr int expStart(int level) {
  return level <= 0 ? 0 : expNeed(level - 1);
}

}  // namespace sky
