// Level 1 played through the fight controls: a player who fights wins it, one who stands still
// loses it, and each ends on its own screen with the store to match.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "fight_world.hpp"

namespace sky {
namespace {

using test::FightWorld;

// Long enough for either outcome; a typical won fight takes about a minute and a half.
constexpr int kSecondsOfFight = 180;

// Walks at the boss and keeps the attack chain going, guarding nothing: the way a new player
// plays. Returns once a result screen is up or the time is over.
void fightLevelOne(FightWorld& w, bool attack) {
  ASSERT_EQ(w.run("wait 150\n"), 0) << w.err();  // the opening
  for (int second = 0; second < kSecondsOfFight; ++second) {
    if (w.shown("Level_Complete_Canvas") || w.shown("Game_Over_Canvas")) return;
    if (!attack) {
      ASSERT_EQ(w.run("wait 60\n"), 0);
      continue;
    }
    const float bossX = w.gc().boss_Object->position().x;
    const float me = w.engine().findWithTag("Player")->position().x;
    const std::string toward = bossX > me ? "1" : "-1";
    if (std::abs(bossX - me) > 2.2f) {
      ASSERT_EQ(w.run("axis " + toward + " 0\nwait 20\naxis 0 0\n"), 0) << w.err();
    }
    // The controls go away with the fight: stop pressing once they do.
    for (int i = 0; i < 5 && w.shown("UI_Canvas"); ++i) {
      ASSERT_EQ(w.run("click Attack_Combo_Player\nwait 8\n"), 0) << w.err();
    }
  }
}

TEST(BossScenario, AFreshFighterWhoFightsWinsLevelOne) {
  FightWorld w;
  w.store().setInt("CHARACTER_SELECT", 1);
  const int balls = w.store().getInt("TOTAL_BALL");
  w.story(1);
  fightLevelOne(w, true);
  EXPECT_TRUE(w.shown("Level_Complete_Canvas"));
  EXPECT_FALSE(w.shown("Game_Over_Canvas"));
  EXPECT_TRUE(w.gc().boss_Con->boss_is_Death);
  EXPECT_EQ(w.store().getInt("LEVELS"), 2);
  EXPECT_EQ(w.store().getInt("TOTAL_BALL"), balls + w.gc().bouns_Ball + w.gc().earn_Ball);
}

TEST(BossScenario, AFighterWhoStandsStillLosesLevelOne) {
  FightWorld w;
  w.store().setInt("CHARACTER_SELECT", 1);
  const int balls = w.store().getInt("TOTAL_BALL");
  const int levels = w.store().getInt("LEVELS");
  w.story(1);
  fightLevelOne(w, false);
  EXPECT_TRUE(w.shown("Game_Over_Canvas"));
  EXPECT_FALSE(w.shown("Level_Complete_Canvas"));
  EXPECT_FALSE(w.gc().boss_Con->boss_is_Death);
  EXPECT_EQ(w.store().getInt("TOTAL_BALL"), balls) << "a loss pays nothing";
  EXPECT_EQ(w.store().getInt("LEVELS"), levels);
}

}  // namespace
}  // namespace sky
