// The story ladder: the pinned rows exactly, and the shape every row keeps.
#include <gtest/gtest.h>

#include <map>

#include "game/fight/match/LevelTable.hpp"

namespace sky {
namespace {

// Taking 1 off first keeps a milestone with the levels before it: 10 gives 9 / 10 = 0 like level
// 1, while 11 gives 1. Meant for levels from 1 up.
bool sameBlock(int a, int b) {
  return (a - 1) / 10 == (b - 1) / 10;
}
bool milestone(int level) {
  return level % 10 == 0;
}

// Balls and DP take two columns each, lowest then highest. Level 1 therefore means entry 0, health
// 400, damage 10, bonus 20, 10 to 24 balls, 2 points and 25 to 29 DP.
TEST(LevelTable, PinnedRowsStandExactly) {
  // level, entry, health, damage, bonus, balls, points, DP
  const LevelRow pinned[] = {
      {1, 0, 400, 10, 20, 10, 24, 2, 25, 29},
      {2, 0, 500, 20, 20, 11, 24, 2, 25, 29},
      {3, 1, 650, 30, 20, 12, 24, 2, 25, 29},
      {4, 1, 800, 40, 20, 13, 24, 2, 25, 29},
      {5, 2, 1000, 50, 20, 14, 24, 2, 25, 29},
      {6, 2, 1200, 60, 20, 15, 24, 2, 25, 29},
      {7, 3, 1500, 70, 20, 16, 24, 2, 25, 29},
      {8, 3, 1800, 80, 20, 17, 24, 2, 25, 29},
      {9, 4, 2100, 90, 20, 18, 24, 2, 25, 29},
      {10, 4, 2500, 150, 40, 20, 24, 2, 25, 29},
      {11, 5, 2500, 115, 40, 20, 39, 2, 25, 29},
      {12, 5, 3000, 130, 40, 21, 39, 2, 25, 29},
      {19, 9, 7500, 260, 40, 33, 39, 2, 25, 29},
      {20, 9, 9500, 300, 70, 35, 39, 2, 25, 29},
      {21, 10, 9000, 280, 60, 40, 59, 3, 35, 39},
      {30, 14, 25000, 550, 100, 55, 59, 3, 35, 39},
      {40, 19, 55000, 1100, 120, 75, 79, 4, 50, 54},
      {44, 21, 65000, 1210, 100, 76, 99, 4, 50, 54},
      {45, 22, 70000, 1280, 100, 78, 99, 4, 50, 54},
      {46, 22, 75000, 1350, 100, 80, 99, 4, 50, 54},
      {47, 22, 80000, 1420, 100, 82, 99, 4, 50, 54},
      {48, 20, 85000, 1490, 100, 84, 99, 4, 50, 54},
      {49, 21, 90000, 1560, 100, 86, 99, 4, 50, 54},
      {50, 23, 100000, 1700, 150, 90, 99, 4, 50, 54},
      {51, 23, 100000, 1600, 150, 90, 119, 5, 60, 69},
      {52, 27, 110000, 1700, 150, 92, 119, 5, 60, 69},
      {53, 27, 120000, 1800, 150, 94, 119, 5, 60, 69},
      {54, 24, 130000, 1900, 150, 96, 119, 5, 60, 69},
      {55, 24, 140000, 2000, 150, 98, 119, 5, 60, 69},
      {60, 27, 200000, 2700, 250, 115, 119, 5, 60, 69},
      {70, 30, 310000, 4000, 325, 130, 139, 6, 70, 79},
      {80, 35, 450000, 6000, 400, 150, 179, 6, 70, 79},
      {90, 40, 650000, 8000, 500, 170, 179, 7, 85, 89},
      {100, 45, 1000000, 11000, 600, 190, 199, 7, 85, 89},
      {101, 46, 850000, 10000, 400, 192, 219, 7, 85, 89},
      {110, 49, 1300000, 12500, 650, 210, 219, 7, 85, 89},
      {111, 50, 1130000, 12000, 450, 212, 239, 8, 95, 99},
      {140, 61, 2500000, 18000, 900, 268, 279, 10, 115, 119},
      {141, 62, 2300000, 17000, 600, 270, 299, 10, 115, 119},
      {150, 65, 3500000, 20000, 1000, 286, 299, 12, 115, 119},
      {151, 66, 3400000, 19700, 650, 290, 319, 10, 115, 119},
      {160, 70, 5500000, 24000, 1100, 350, 449, 15, 125, 129},
      {170, 75, 7500000, 27000, 1200, 350, 369, 18, 135, 149},
      {180, 80, 10000000, 30000, 1300, 360, 399, 20, 155, 174},
      {190, 85, 13000000, 35000, 1400, 380, 399, 22, 150, 159},
      {191, 86, 12000000, 34000, 850, 380, 399, 15, 150, 159},
      {199, 90, 15200000, 38000, 850, 380, 399, 15, 150, 159},
      {200, 90, 17000000, 40000, 1500, 400, 549, 25, 160, 179},
  };
  for (const LevelRow& p : pinned) {
    const LevelRow& r = levelRow(p.level);
    SCOPED_TRACE("level " + std::to_string(p.level));
    // Comparing the level as well catches a lookup that is off by one, even where neighbouring
    // rows share many values.
    EXPECT_EQ(r.level, p.level);
    EXPECT_EQ(r.bossEntry, p.bossEntry);
    EXPECT_EQ(r.health, p.health);
    EXPECT_EQ(r.damage, p.damage);
    EXPECT_EQ(r.bonusBalls, p.bonusBalls);
    EXPECT_EQ(r.ballMin, p.ballMin);
    EXPECT_EQ(r.ballMax, p.ballMax);
    EXPECT_EQ(r.points, p.points);
    EXPECT_EQ(r.dpMin, p.dpMin);
    EXPECT_EQ(r.dpMax, p.dpMax);
  }
}

TEST(LevelTable, AnyOtherLevelTakesTheFallbackRow) {
  // 0 and 201 lie just outside the two ends of the ladder; the other two are far out or negative.
  for (int level : {0, -1, 201, 100000}) {
    const LevelRow& r = levelRow(level);
    // Addresses are compared, so the lookup must return the fallback object itself and not a row
    // that happens to hold equal values.
    EXPECT_EQ(&r, &kFallbackLevelRow) << level;
  }
  EXPECT_EQ(kFallbackLevelRow.bossEntry, 79);
  EXPECT_EQ(kFallbackLevelRow.health, 10000000);
  EXPECT_EQ(kFallbackLevelRow.damage, 50);
  EXPECT_EQ(kFallbackLevelRow.bonusBalls, 20);
  EXPECT_EQ(kFallbackLevelRow.ballMin, 10);
  EXPECT_EQ(kFallbackLevelRow.ballMax, 24);
  EXPECT_EQ(kFallbackLevelRow.points, 2);
  EXPECT_EQ(kFallbackLevelRow.dpMin, 65);
  EXPECT_EQ(kFallbackLevelRow.dpMax, 79);
}

TEST(LevelTable, EveryRowDrawsFromAProperRange) {
  for (const LevelRow& r : kLevelTable) {
    // Equal ends are allowed, as they still leave one value to draw.
    EXPECT_LE(r.ballMin, r.ballMax) << r.level;
    EXPECT_LE(r.dpMin, r.dpMax) << r.level;
    EXPECT_GT(r.health, 0) << r.level;
    EXPECT_GT(r.damage, 0) << r.level;
    EXPECT_GT(r.points, 0) << r.level;
    EXPECT_GE(r.bossEntry, 0) << r.level;
    // 90 is the entry of the top level, so no row may point beyond it.
    EXPECT_LE(r.bossEntry, 90) << r.level;
  }
}

TEST(LevelTable, BlocksShareTheirBonusAndCrownItWithTheMilestone) {
  for (int block = 0; block < 20; ++block) {
    const int first = block * 10 + 1;
    // Runs over the second to the ninth level of the block, 2 to 9 in the first one. The tenth is
    // left out because its bonus has to be larger, such as 40 against 20.
    for (int level = first + 1; level < first + 9; ++level)
      EXPECT_EQ(levelRow(level).bonusBalls, levelRow(first).bonusBalls) << level;
    EXPECT_GT(levelRow(first + 9).bonusBalls, levelRow(first).bonusBalls) << first + 9;
  }
}

TEST(LevelTable, StrengthAndTheLowestBallDrawRiseInsideEachBlock) {
  for (int level = 2; level <= 200; ++level) {
    // Pairs that cross into a new block are skipped, because strength may drop there: from level
    // 20 to 21 health goes from 9500 to 9000 and damage from 300 to 280.
    if (!sameBlock(level - 1, level)) continue;
    const LevelRow &a = levelRow(level - 1), &b = levelRow(level);
    EXPECT_GT(b.health, a.health) << level;
    EXPECT_GT(b.damage, a.damage) << level;
    // Unlike health and damage, the lowest draw may stand still: levels 191 and 199 both have 380.
    EXPECT_GE(b.ballMin, a.ballMin) << level;
  }
}

TEST(LevelTable, RewardsNeverFallExceptRightAfterAMilestone) {
  for (int level = 2; level <= 200; ++level) {
    // Rewards may fall after a milestone, as from level 190 to 191, where points drop from 22 to
    // 15. The step up to the milestone itself is still checked.
    if (milestone(level - 1)) continue;
    const LevelRow &a = levelRow(level - 1), &b = levelRow(level);
    EXPECT_GE(b.points, a.points) << level;
    EXPECT_GE(b.dpMin, a.dpMin) << level;
    EXPECT_GE(b.dpMax, a.dpMax) << level;
    EXPECT_GE(b.ballMax, a.ballMax) << level;
  }
}

// Integer division gives each entry two levels: 1 and 2 meet entry 0, 43 and 44 meet entry 21.
// Levels 45 to 53 follow none of the rules here and are held by the pinned rows alone.
TEST(LevelTable, BossEntriesAdvanceAsTheLadderClimbs) {
  // One entry every two levels up to level 44.
  for (int level = 1; level <= 44; ++level)
    EXPECT_EQ(levelRow(level).bossEntry, (level - 1) / 2) << level;

  // Levels 54 to 59 meet entries 24 to 26 after the early look at 27.
  for (int level = 54; level <= 59; ++level) {
    EXPECT_GE(levelRow(level).bossEntry, 24) << level;
    EXPECT_LE(levelRow(level).bossEntry, 26) << level;
    // Level 54 is not compared with its predecessor, because level 53 meets entry 27 and the step
    // down to 24 is intended.
    if (level > 54) {
      EXPECT_GE(levelRow(level).bossEntry, levelRow(level - 1).bossEntry) << level;
    }
  }

  // From level 61 the entries rise by one at a time, from 28 to 90, each held by two or three
  // neighbouring levels; entry 30 alone holds four (61 opens 28 and 70 is pinned to 30).
  EXPECT_EQ(levelRow(61).bossEntry, 28);
  // The map keeps its keys sorted, so its first and last elements are the lowest and highest
  // entries met.
  std::map<int, int> levelsOf;
  for (int level = 61; level <= 200; ++level) {
    ++levelsOf[levelRow(level).bossEntry];
    if (level > 61) {
      // A step of 0 or 1 means entries never go back, so all levels of one entry are neighbours
      // and a plain count is enough.
      const int step = levelRow(level).bossEntry - levelRow(level - 1).bossEntry;
      EXPECT_TRUE(step == 0 || step == 1) << level;
    }
  }
  EXPECT_EQ(levelsOf.begin()->first, 28);
  EXPECT_EQ(levelsOf.rbegin()->first, 90);
  // 90 - 28 + 1 = 63, so with both ends fixed above, 63 different keys leave no gap.
  EXPECT_EQ(levelsOf.size(), 63u) << "no entry between 28 and 90 is skipped";
  for (const auto& [entry, count] : levelsOf) {
    if (entry == 30) {
      // Entries 28 and 29 can hold at most three levels each, 61 to 66, which leaves the four
      // levels 67 to 70 for entry 30.
      EXPECT_EQ(count, 4);
    } else {
      EXPECT_TRUE(count == 2 || count == 3) << "entry " << entry << " holds " << count;
    }
  }
  EXPECT_EQ(levelsOf[90], 2);
  // As entries never fall and 90 holds exactly two levels, those must be the last two. This line
  // fixes the entry just below them.
  EXPECT_EQ(levelRow(198).bossEntry, 89) << "entry 90 belongs to levels 199 and 200 only";
}

}  // namespace
}  // namespace sky
