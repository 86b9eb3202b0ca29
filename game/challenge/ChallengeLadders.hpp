#pragma once
// The four boss-challenge ladders: for each level, how strong its bosses are, which bosses stand
// in its line-up, what a win pays and which story level opens it. Read by the challenge screen's
// level buttons (Challenger_Boss_Controller), which hand the chosen level to the fight.

#include <array>
#include <iterator>

namespace sky {

// Line-up sizes: ladder N pits the fighter against N bosses in a row.
inline constexpr int kChallengeLadders = 4;
inline constexpr int kChallengeLevelsPerPage = 10;

// ----------------------------------------------------------------------- the one-boss ladder
// Level L sends challenge boss L. Balls 20 x L and DP 3 x L; points by block of ten below.
struct OneBossRow {
  int level;
  int health;  // health argument of the boss (it starts with 1.5 times it)
  int damage;  // damage argument of the boss
  int points;
};
// How the rows were made. The balance sheet pins levels 1 to 12, 19 to 21, 30, 40, 50, 60, 70,
// 80, 81, 89 and 90; those rows stand here exactly as pinned. Every other row follows one rule:
//  - Blocks of ten (1-10, ..., 81-90). The tenth level is the block's milestone and is stronger
//    than the next block's first level.
//  - A block's first level, where not pinned, is 0.9 x the previous milestone's health and
//    0.92 x its damage; its ninth level, where not pinned, 0.8 x its own milestone's health and
//    0.85 x its damage.
//  - Between pinned or so-made levels of a block, health and damage grow geometrically (the same
//    factor from each level to the next).
//  - Health is rounded to hundreds below 100000, to thousands below 1000000 and to tens of
//    thousands above; damage to tens below 10000 and to hundreds above.
// The result rises level by level within every block; a test holds every row to that shape.
// Points: 5 / 8 (levels 1-9 / 10), 7 / 12, 10 / 15, 12 / 17, 15 / 20, 17 / 22, 20 / 27, 25 / 35,
// 30 / 45 for the nine blocks.
inline constexpr int kOneBossLevels = 90;
// clang-format off
inline constexpr OneBossRow kOneBossLadder[] = {
    // lvl    health  damage  pts
    { 1,      1000,     30,   5},
    { 2,      1600,     60,   5},
    { 3,      2400,     80,   5},
    { 4,      3600,    100,   5},
    { 5,      4500,    130,   5},
    { 6,      6000,    160,   5},
    { 7,      8200,    190,   5},
    { 8,     10600,    220,   5},
    { 9,     13400,    250,   5},
    {10,     20000,    400,   8},
    {11,     18000,    300,   7},
    {12,     24000,    370,   7},
    {13,     29000,    430,   7},
    {14,     35000,    490,   7},
    {15,     42300,    570,   7},
    {16,     51100,    650,   7},
    {17,     61700,    750,   7},
    {18,     74500,    870,   7},
    {19,     90000,   1000,   7},
    {20,    120000,   1300,  12},
    {21,    110000,   1200,  10},
    {22,    130000,   1350,  10},
    {23,    153000,   1530,  10},
    {24,    181000,   1720,  10},
    {25,    214000,   1940,  10},
    {26,    253000,   2190,  10},
    {27,    298000,   2470,  10},
    {28,    352000,   2780,  10},
    {29,    416000,   3140,  10},
    {30,    520000,   3700,  15},
    {31,    468000,   3400,  12},
    {32,    512000,   3760,  12},
    {33,    560000,   4160,  12},
    {34,    613000,   4610,  12},
    {35,    670000,   5100,  12},
    {36,    733000,   5640,  12},
    {37,    802000,   6250,  12},
    {38,    878000,   6910,  12},
    {39,    960000,   7650,  12},
    {40,   1200000,   9000,  17},
    {41,   1080000,   8280,  15},
    {42,   1140000,   8740,  15},
    {43,   1210000,   9230,  15},
    {44,   1270000,   9750,  15},
    {45,   1350000,  10300,  15},
    {46,   1420000,  10900,  15},
    {47,   1500000,  11500,  15},
    {48,   1590000,  12100,  15},
    {49,   1680000,  12800,  15},
    {50,   2100000,  15000,  20},
    {51,   1890000,  13800,  17},
    {52,   2000000,  14200,  17},
    {53,   2110000,  14500,  17},
    {54,   2240000,  14900,  17},
    {55,   2370000,  15300,  17},
    {56,   2500000,  15700,  17},
    {57,   2650000,  16100,  17},
    {58,   2800000,  16600,  17},
    {59,   2960000,  17000,  17},
    {60,   3700000,  20000,  22},
    {61,   3330000,  18400,  20},
    {62,   3550000,  19000,  20},
    {63,   3790000,  19600,  20},
    {64,   4050000,  20300,  20},
    {65,   4320000,  20900,  20},
    {66,   4610000,  21600,  20},
    {67,   4920000,  22300,  20},
    {68,   5250000,  23000,  20},
    {69,   5600000,  23800,  20},
    {70,   7000000,  28000,  27},
    {71,   6300000,  25800,  25},
    {72,   6770000,  26300,  25},
    {73,   7270000,  26700,  25},
    {74,   7820000,  27200,  25},
    {75,   8400000,  27700,  25},
    {76,   9030000,  28200,  25},
    {77,   9700000,  28700,  25},
    {78,  10420000,  29300,  25},
    {79,  11200000,  29800,  25},
    {80,  14000000,  35000,  35},
    {81,  13000000,  33000,  30},
    {82,  14040000,  34000,  30},
    {83,  15150000,  35100,  30},
    {84,  16360000,  36100,  30},
    {85,  17660000,  37200,  30},
    {86,  19070000,  38400,  30},
    {87,  20590000,  39500,  30},
    {88,  22230000,  40800,  30},
    {89,  24000000,  42000,  30},
    {90,  30000000,  45000,  45},
};
// clang-format on
static_assert(std::size(kOneBossLadder) == kOneBossLevels);

// Story level needed by one-boss levels, by block: level 1 needs 1, levels 2-10 need 20.
struct OneBossUnlockRow {
  int block;  // (level - 1) / 10
  int storyLevel;
};
// clang-format off
inline constexpr OneBossUnlockRow kOneBossUnlock[] = {
    // block story
    {0,     20},
    {1,     40},
    {2,     65},
    {3,     90},
    {4,    110},
    {5,    135},
    {6,    160},
    {7,    180},
    {8,    200},
};
// clang-format on
inline constexpr int kOneBossBlocks = 9;
static_assert(std::size(kOneBossUnlock) == kOneBossBlocks);

// ----------------------------------------------------------------------- the line-up ladders
// Two, three or four bosses in a row: the rows as the balance sheet gives them. Bosses are
// challenge-boss entries in fighting order (0 past the line-up's size). Rewards and the story
// level needed follow each ladder's formula (see challengeLevel).
struct LineUpRow {
  int level;
  int health;
  int damage;
  std::array<int, 4> bosses;
};
inline constexpr int kTwoBossLevels = 20;
// clang-format off
inline constexpr LineUpRow kTwoBossLadder[] = {
    // lvl  health  damage  bosses
    { 1,    2000,     60, { 4,  3, 0, 0}},
    { 2,    4500,    120, { 1,  2, 0, 0}},
    { 3,   10000,    180, { 6,  5, 0, 0}},
    { 4,   20000,    280, { 9, 10, 0, 0}},
    { 5,   35000,    400, {13, 14, 0, 0}},
    { 6,   60000,    700, { 5,  2, 0, 0}},
    { 7,   90000,    800, { 7, 18, 0, 0}},
    { 8,  150000,   1400, { 8, 17, 0, 0}},
    { 9,  240000,   1700, {16, 15, 0, 0}},
    {10,  350000,   2500, {18, 19, 0, 0}},
    {11,  470000,   3300, {11, 12, 0, 0}},
    {12,  620000,   4000, {20, 23, 0, 0}},
    {13,  780000,   6000, {28, 29, 0, 0}},
    {14,  950000,   7000, {16, 37, 0, 0}},
    {15, 1100000,   8500, {31, 34, 0, 0}},
    {16, 1300000,  10000, {30, 36, 0, 0}},
    {17, 1500000,  11000, {39, 45, 0, 0}},
    {18, 1800000,  12500, {41, 38, 0, 0}},
    {19, 2200000,  14000, {40, 53, 0, 0}},
    {20, 2700000,  16000, {54, 56, 0, 0}},
};
// clang-format on
static_assert(std::size(kTwoBossLadder) == kTwoBossLevels);

inline constexpr int kThreeBossLevels = 10;
// clang-format off
inline constexpr LineUpRow kThreeBossLadder[] = {
    // lvl  health  damage  bosses
    { 1,    2500,     70, { 3,  4,  6, 0}},
    { 2,   10000,    160, { 2,  5,  8, 0}},
    { 3,   25000,    350, {13, 14, 16, 0}},
    { 4,   50000,    600, { 9, 10, 15, 0}},
    { 5,  135000,   1000, {19, 20, 23, 0}},
    { 6,  220000,   1600, {28, 29, 31, 0}},
    { 7,  400000,   3000, {34, 30, 36, 0}},
    { 8,  600000,   4000, {37, 39, 45, 0}},
    { 9,  800000,   6000, {38, 43, 47, 0}},
    {10, 1100000,   8000, {41, 38, 62, 0}},
};
// clang-format on
static_assert(std::size(kThreeBossLadder) == kThreeBossLevels);

inline constexpr int kFourBossLevels = 10;
// clang-format off
inline constexpr LineUpRow kFourBossLadder[] = {
    // lvl  health  damage  bosses
    { 1,    5000,    100, { 1,  3,  4,  6}},
    { 2,   25000,    350, {13, 14, 16, 37}},
    { 3,   95000,    850, {19, 20, 23, 39}},
    { 4,  250000,   2000, { 9, 10, 15, 45}},
    { 5,  550000,   4000, {28, 29, 31, 34}},
    { 6,  850000,   6000, {38, 43, 47, 51}},
    { 7, 1250000,   7500, {40, 53, 58, 63}},
    { 8, 1800000,   9000, {49, 64, 66, 67}},
    { 9, 3000000,  12000, {68, 55, 60, 61}},
    {10, 6500000,  15000, {54, 56, 59, 82}},
};
// clang-format on
static_assert(std::size(kFourBossLadder) == kFourBossLevels);

// Levels and pages of ladder 1..4 (0 for any other ladder).
constexpr int ladderLevels(int ladder) {
  constexpr int levels[] = {0, kOneBossLevels, kTwoBossLevels, kThreeBossLevels, kFourBossLevels};
  return ladder >= 1 && ladder <= kChallengeLadders ? levels[ladder] : 0;
}
constexpr int ladderPages(int ladder) {
  return (ladderLevels(ladder) + kChallengeLevelsPerPage - 1) / kChallengeLevelsPerPage;
}

// Everything one level of one ladder stands for.
struct ChallengeLevel {
  bool exists = false;  // a level of the ladder; the rest is zero otherwise
  int ladder = 0, level = 0;
  int health = 0, damage = 0;
  int balls = 0, points = 0, dp = 0;
  int storyLevelNeeded = 0;
  int bossCount = 0;            // = ladder
  std::array<int, 4> bosses{};  // challenge-boss entries, in fighting order
};

constexpr ChallengeLevel challengeLevel(int ladder, int level) {
  ChallengeLevel c;
  if (level < 1 || level > ladderLevels(ladder)) return c;
  c.exists = true;
  c.ladder = ladder, c.level = level, c.bossCount = ladder;
  const int L = level;
  if (ladder == 1) {
    const OneBossRow& r = kOneBossLadder[L - 1];
    c.health = r.health, c.damage = r.damage, c.points = r.points;
    c.balls = 20 * L, c.dp = 3 * L;
    c.storyLevelNeeded = L == 1 ? 1 : kOneBossUnlock[(L - 1) / 10].storyLevel;
    c.bosses = {L, 0, 0, 0};
    return c;
  }
  const LineUpRow& r = ladder == 2   ? kTwoBossLadder[L - 1]
                       : ladder == 3 ? kThreeBossLadder[L - 1]
                                     : kFourBossLadder[L - 1];
  c.health = r.health, c.damage = r.damage, c.bosses = r.bosses;
  if (ladder == 2) {
    c.balls = 100 * L + 100, c.points = 2 * L + 5, c.dp = 10 * L, c.storyLevelNeeded = 6 * L;
  } else if (ladder == 3) {
    c.balls = 250 * L + 500, c.points = 5 * L + 10, c.dp = 10 * L + 20;
    c.storyLevelNeeded = 10 * L;
  } else {
    c.balls = 500 * L + 500, c.points = 10 * L + 20, c.dp = 25 * L + 50;
    c.storyLevelNeeded = 15 * L;
  }
  return c;
}

// Every row sits at its own level, in order, and every line-up names exactly its ladder's number
// of bosses.
constexpr bool challengeLaddersInOrder() {
  for (int i = 0; i < kOneBossLevels; ++i)
    if (kOneBossLadder[i].level != i + 1) return false;
  for (int i = 0; i < kOneBossBlocks; ++i)
    if (kOneBossUnlock[i].block != i) return false;
  const LineUpRow* ladders[] = {kTwoBossLadder, kThreeBossLadder, kFourBossLadder};
  for (int n = 2; n <= kChallengeLadders; ++n)
    for (int i = 0; i < ladderLevels(n); ++i) {
      const LineUpRow& r = ladders[n - 2][i];
      if (r.level != i + 1) return false;
      for (int b = 0; b < 4; ++b)
        if ((b < n) != (r.bosses[static_cast<std::size_t>(b)] > 0)) return false;
    }
  return true;
}
static_assert(challengeLaddersInOrder());

}  // namespace sky
