// The campaign's spending policy and a short campaign up the ladder.
#include <gtest/gtest.h>

#include "game/core/StoreKeys.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/sim/Campaign.hpp"
#include "game/sim/FightRun.hpp"

namespace sky::sim {
namespace {

using keys::FighterKey;

int level(const KeyValueStore& s, FighterKey k) {
  return s.getInt(*keys::fighter(1, k));
}

TEST(SimCampaign, PointsBuyValueStepsInTurnAndBallsTheCheapestSkill) {
  MemoryStore s;
  loadEntries(s, freshStore());
  s.setInt(keys::TOTAL_POINT, 17);
  s.setInt(keys::TOTAL_BALL, 1600);
  // 17 points: damage, health, damage (5 each), 2 left. 1600 balls: skill 2 from 0 (500),
  // then skill 1 from 1 (1000, before skill 3's equal price), 100 left.
  EXPECT_EQ(spendByPolicy(s, 1), 5);
  EXPECT_EQ(level(s, FighterKey::DAME), 10);
  EXPECT_EQ(level(s, FighterKey::HEALTH), 5);
  EXPECT_EQ(level(s, FighterKey::MANA), 0);
  EXPECT_EQ(s.getInt(keys::TOTAL_POINT), 2);
  EXPECT_EQ(level(s, FighterKey::SKILL_1), 2);
  EXPECT_EQ(level(s, FighterKey::SKILL_2), 1);
  EXPECT_EQ(level(s, FighterKey::SKILL_3), 0);
  EXPECT_EQ(s.getInt(keys::TOTAL_BALL), 100);

  // The turn goes on where the stored levels left it: health, then energy.
  s.setInt(keys::TOTAL_POINT, 10);
  EXPECT_EQ(spendByPolicy(s, 1), 2);
  EXPECT_EQ(level(s, FighterKey::HEALTH), 10);
  EXPECT_EQ(level(s, FighterKey::MANA), 5);
  EXPECT_EQ(s.getInt(keys::TOTAL_POINT), 0);
  // Too little of either: nothing bought.
  EXPECT_EQ(spendByPolicy(s, 1), 0);
}

TEST(SimCampaign, SkillPricesFollowTheShopTracks) {
  struct Case {
    int skill, level, price;
  } cases[] = {{1, 0, 0},    {1, 1, 1000}, {1, 5, 5000}, {1, 6, 0},    {2, 0, 500},
               {2, 1, 2000}, {2, 5, 6000}, {3, 0, 1000}, {3, 1, 3000}, {3, 5, 7000},
               {3, 6, 0},    {3, 7, 0},    {4, 1, 0},    {2, -1, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(skillPrice(c.skill, c.level), c.price) << c.skill << " at " << c.level;
}

TEST(SimCampaign, AShortCampaignClearsTheFirstLevelsTheSameWayTwice) {
  CampaignSetup setup;
  setup.lastLevel = 3;
  setup.seed = 4;
  setup.registerScenes = registerGameScenes;
  const CampaignReport a = runCampaign(setup);
  const CampaignReport b = runCampaign(setup);
  ASSERT_TRUE(a.finished);
  ASSERT_EQ(a.levels.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(a.levels[static_cast<std::size_t>(i)].level, i + 1);
    EXPECT_TRUE(a.levels[static_cast<std::size_t>(i)].cleared);
  }
  // Balls earned only grow, and what was earned was spent or kept.
  EXPECT_GT(a.levels[2].ballsEarned, a.levels[0].ballsEarned);
  EXPECT_GE(a.fights, 3);
  MemoryStore end;
  loadEntries(end, a.finalStore);
  EXPECT_EQ(end.getInt(keys::LEVELS), 4);
  EXPECT_EQ(a.finalStore, b.finalStore);
  EXPECT_EQ(a.fights, b.fights);
}

}  // namespace
}  // namespace sky::sim
