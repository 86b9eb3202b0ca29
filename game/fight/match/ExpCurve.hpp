#pragma once
// The fighter's experience curve. EXP is a running total: level L runs from kExpStart[L] up to
// kExpNeed[L]. The last threshold (level 71) is a cap, not part of the series.

#include <iterator>

namespace sky {

inline constexpr int kTopCurveLevel = 71;

// Ten thresholds a line; the comment names their levels.
// clang-format off
inline constexpr int kExpNeed[] = {
    50,     150,    300,    450,    650,    900,    1200,   1500,   1900,   2300,    // 0-9
    2800,   3400,   4000,   4700,   5500,   6500,   7500,   8700,   10000,  11500,   // 10-19
    13000,  14500,  16000,  17500,  19000,  21000,  23000,  25000,  27000,  29000,   // 20-29
    31000,  33000,  35000,  37500,  40000,  42500,  45000,  47500,  50000,  52500,   // 30-39
    55000,  58000,  61000,  64000,  67000,  70000,  73000,  76500,  80000,  83500,   // 40-49
    87000,  90500,  94000,  98000,  102000, 106000, 110000, 115000, 120000, 125000,  // 50-59
    130000, 135000, 140000, 145000, 150000, 155000, 160000, 165000, 170000, 175000,  // 60-69
    180000, 9800000,                                                                 // 70-71
};
// clang-format on
static_assert(std::size(kExpNeed) == kTopCurveLevel + 1);

// Where level L began: 0 for level 0, else the previous level's threshold.
constexpr int expStart(int level) {
  return level <= 0 ? 0 : kExpNeed[level - 1];
}

}  // namespace sky
