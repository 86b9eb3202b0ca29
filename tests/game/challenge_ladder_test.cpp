// The four challenge ladders: the rows the balance sheet pins stand exactly, the formulas give
// the rewards and locks, and every row keeps the ladder's shape.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/challenge/ChallengeLadders.hpp"
#include "game/fight/match/FightTemplates.hpp"

namespace sky {
namespace {

// One hand-written row of a ladder, compared field by field with what challengeLevel() returns for
// the same ladder and level. The braces in kPinned fill the members by position, so reordering the
// fields here would silently shift the numbers in every row.
struct Pinned {
  int ladder, level, health, damage, balls, points, dp, story;
  // A shorter list leaves the rest zero: { 4, 3} becomes 4, 3, 0, 0. Comparing whole arrays
  // therefore also checks that the unused places hold 0.
  std::array<int, 4> bosses;
};

// clang-format off
const Pinned kPinned[] = {
    // ladder lvl  health   damage balls pts  dp  story  bosses
    {1,  1,     1000,     30,   20,  5,   3,   1, { 1}},
    {1,  2,     1600,     60,   40,  5,   6,  20, { 2}},
    {1,  3,     2400,     80,   60,  5,   9,  20, { 3}},
    {1,  4,     3600,    100,   80,  5,  12,  20, { 4}},
    {1,  5,     4500,    130,  100,  5,  15,  20, { 5}},
    {1,  6,     6000,    160,  120,  5,  18,  20, { 6}},
    {1,  7,     8200,    190,  140,  5,  21,  20, { 7}},
    {1,  8,    10600,    220,  160,  5,  24,  20, { 8}},
    {1,  9,    13400,    250,  180,  5,  27,  20, { 9}},
    {1, 10,    20000,    400,  200,  8,  30,  20, {10}},
    {1, 11,    18000,    300,  220,  7,  33,  40, {11}},
    {1, 12,    24000,    370,  240,  7,  36,  40, {12}},
    {1, 19,    90000,   1000,  380,  7,  57,  40, {19}},
    {1, 20,   120000,   1300,  400, 12,  60,  40, {20}},
    {1, 21,   110000,   1200,  420, 10,  63,  65, {21}},
    {1, 30,   520000,   3700,  600, 15,  90,  65, {30}},
    {1, 40,  1200000,   9000,  800, 17, 120,  90, {40}},
    {1, 50,  2100000,  15000, 1000, 20, 150, 110, {50}},
    {1, 60,  3700000,  20000, 1200, 22, 180, 135, {60}},
    {1, 70,  7000000,  28000, 1400, 27, 210, 160, {70}},
    {1, 80, 14000000,  35000, 1600, 35, 240, 180, {80}},
    {1, 81, 13000000,  33000, 1620, 30, 243, 200, {81}},
    {1, 89, 24000000,  42000, 1780, 30, 267, 200, {89}},
    {1, 90, 30000000,  45000, 1800, 45, 270, 200, {90}},
    {2,  1,     2000,     60,  200,  7,  10,   6, { 4,  3}},
    {2,  6,    60000,    700,  700, 17,  60,  36, { 5,  2}},
    {2, 10,   350000,   2500, 1100, 25, 100,  60, {18, 19}},
    {2, 11,   470000,   3300, 1200, 27, 110,  66, {11, 12}},
    {2, 20,  2700000,  16000, 2100, 45, 200, 120, {54, 56}},
    {3,  1,     2500,     70,  750, 15,  30,  10, { 3,  4,  6}},
    {3,  3,    25000,    350, 1250, 25,  50,  30, {13, 14, 16}},
    {3, 10,  1100000,   8000, 3000, 60, 120, 100, {41, 38, 62}},
    {4,  1,     5000,    100, 1000, 30,  75,  15, { 1,  3,  4,  6}},
    {4,  5,   550000,   4000, 3000, 70, 175,  75, {28, 29, 31, 34}},
    {4, 10,  6500000,  15000, 5500, 120, 300, 150, {54, 56, 59, 82}},
};
// clang-format on

TEST(ChallengeLadders, PinnedRowsStandExactly) {
  for (const Pinned& p : kPinned) {
    SCOPED_TRACE("ladder " + std::to_string(p.ladder) + " level " + std::to_string(p.level));
    const ChallengeLevel c = challengeLevel(p.ladder, p.level);
    // A row that does not exist ends the whole test here, so the rows after it go unchecked; the
    // EXPECT lines below let the loop carry on after a mismatch.
    ASSERT_TRUE(c.exists);
    EXPECT_EQ(c.health, p.health);
    EXPECT_EQ(c.damage, p.damage);
    EXPECT_EQ(c.balls, p.balls);
    EXPECT_EQ(c.points, p.points);
    EXPECT_EQ(c.dp, p.dp);
    EXPECT_EQ(c.storyLevelNeeded, p.story);
    // A ladder's number is also the size of its line-ups: ladder 3 sends three bosses.
    EXPECT_EQ(c.bossCount, p.ladder);
    EXPECT_EQ(c.bosses, p.bosses);
  }
}

TEST(ChallengeLadders, SizesPagesAndLevelsOutsideALadder) {
  // Both arrays are indexed by ladder number minus one, and a page holds ten levels, so 90 levels
  // make 9 pages.
  const int levels[] = {90, 20, 10, 10}, pages[] = {9, 2, 1, 1};
  for (int n = 1; n <= kChallengeLadders; ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(ladderLevels(n), levels[n - 1]);
    EXPECT_EQ(ladderPages(n), pages[n - 1]);
    EXPECT_FALSE(challengeLevel(n, 0).exists);
    // Levels count from 1, so 0 and one past the last (91 on the first ladder) are the nearest
    // numbers outside on either side.
    EXPECT_FALSE(challengeLevel(n, levels[n - 1] + 1).exists);
    // A level outside the ladder must also carry no health, for a caller that reads the numbers
    // without looking at exists.
    EXPECT_EQ(challengeLevel(n, levels[n - 1] + 1).health, 0);
  }
  // Ladders run from 1 to 4, so 0 and 5 are the neighbours just outside.
  EXPECT_FALSE(challengeLevel(0, 1).exists);
  EXPECT_FALSE(challengeLevel(5, 1).exists);
}

// Within a block of ten, health and damage rise level by level; the tenth is stronger than the
// next block's first; the top is 30000000 and 45000; the points follow the block rule.
TEST(ChallengeLadders, OneBossLadderKeepsItsShape) {
  // One row per block of ten: the points of its first nine levels, then those of its tenth. Levels
  // 11 to 19 pay 7 and level 20 pays 12.
  const int blockPoints[9][2] = {{5, 8},   {7, 12},  {10, 15}, {12, 17}, {15, 20},
                                 {17, 22}, {20, 27}, {25, 35}, {30, 45}};
  for (int level = 1; level <= kOneBossLevels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level));
    const ChallengeLevel c = challengeLevel(1, level);
    // Subtracting 1 first keeps the tenth level in its own block: level 10 gives block 0, level 11
    // gives block 1 and level 90 gives block 8, the last row of the table.
    const int block = (level - 1) / 10;
    EXPECT_EQ(c.points, blockPoints[block][level % 10 == 0 ? 1 : 0]);
    EXPECT_EQ(c.balls, 20 * level);
    EXPECT_EQ(c.dp, 3 * level);
    EXPECT_EQ(c.bosses[0], level) << "one-boss level k sends boss k";
    EXPECT_LE(c.health, 30000000);
    EXPECT_LE(c.damage, 45000);
    // Level 1 has no level before it to compare with.
    if (level == 1) continue;
    const ChallengeLevel before = challengeLevel(1, level - 1);
    // Equal is allowed, because neighbouring levels often share a story lock: levels 2 to 10 of
    // the pinned rows all need 20.
    EXPECT_GE(c.storyLevelNeeded, before.storyLevelNeeded);
    // True for levels 11, 21 and so on up to 81, the first of each later block. Level 11 has 18000
    // health against 20000 at level 10, so here the comparison turns round.
    if ((level - 1) % 10 == 0) {
      EXPECT_LT(c.health, before.health) << "the milestone stands above the next block";
      EXPECT_LT(c.damage, before.damage);
    } else {
      EXPECT_GT(c.health, before.health);
      EXPECT_GT(c.damage, before.damage);
    }
  }
}

TEST(ChallengeLadders, LineUpsNameDistinctBossesOfTheList) {
  for (int n = 1; n <= kChallengeLadders; ++n)
    for (int level = 1; level <= ladderLevels(n); ++level) {
      SCOPED_TRACE("ladder " + std::to_string(n) + " level " + std::to_string(level));
      const ChallengeLevel c = challengeLevel(n, level);
      std::set<int> seen;
      // All four places are walked on every ladder, so the ones past the line-up are checked too.
      for (int i = 0; i < 4; ++i) {
        const int entry = c.bosses[static_cast<std::size_t>(i)];
        if (i >= n) {
          EXPECT_EQ(entry, 0);
          continue;
        }
        EXPECT_GE(entry, 1);
        // The count is an exclusive bound, and entry 0 is ruled out above because it marks an
        // empty place.
        EXPECT_LT(entry, kChallengeBossCount);
        seen.insert(entry);
      }
      // The set swallows repeats, so a line-up of 4, 3, 4 would leave two entries where three are
      // expected.
      EXPECT_EQ(static_cast<int>(seen.size()), n) << "no boss twice in one line-up";
      // The one-boss ladder is left out because its health drops after each tenth level; the
      // others must rise all the way, as from 350000 at two-boss level 10 to 470000 at level 11.
      if (n > 1 && level > 1) {
        EXPECT_GT(c.health, challengeLevel(n, level - 1).health);
        EXPECT_GT(c.damage, challengeLevel(n, level - 1).damage);
      }
    }
}

}  // namespace
}  // namespace sky
