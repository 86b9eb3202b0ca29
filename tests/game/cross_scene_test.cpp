// The values a game keeps across scenes: held by its engine, so two games in one process never
// see each other's; cleared, saved and put back as a whole.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fight_world.hpp"
#include "game/challenge/Challenger_Boss_Controller.hpp"
#include "game/core/CrossScene.hpp"
#include "game/fight/FightRules.hpp"
#include "game/fight/boss/BossTables.hpp"
#include "game/quests/QuestProgress.hpp"

namespace sky {
namespace {

// Every value, with a way to set it to something no other row uses and to read it back.
struct Field {
  const char* name;
  std::function<void(CrossScene&)> set;
  std::function<bool(const CrossScene&)> isSet;
};

const std::vector<Field>& fields() {
  static const std::vector<Field> table = {
      {"number_Fly_Or_Nomar_Or_BossTown",
       [](CrossScene& c) { c.number_Fly_Or_Nomar_Or_BossTown = 1; },
       [](const CrossScene& c) { return c.number_Fly_Or_Nomar_Or_BossTown == 1; }},
      {"this_Level", [](CrossScene& c) { c.this_Level = 17; },
       [](const CrossScene& c) { return c.this_Level == 17; }},
      {"health_Boss_Chanllenger_Static",
       [](CrossScene& c) { c.challenge.health_Boss_Chanllenger_Static = 5000; },
       [](const CrossScene& c) { return c.challenge.health_Boss_Chanllenger_Static == 5000; }},
      {"dame_Boss_Chanllenger_Static",
       [](CrossScene& c) { c.challenge.dame_Boss_Chanllenger_Static = 100; },
       [](const CrossScene& c) { return c.challenge.dame_Boss_Chanllenger_Static == 100; }},
      {"level_Boss_Chanllenger_Static",
       [](CrossScene& c) { c.challenge.level_Boss_Chanllenger_Static = 9; },
       [](const CrossScene& c) { return c.challenge.level_Boss_Chanllenger_Static == 9; }},
      {"ball_Reward_Value_Static",
       [](CrossScene& c) { c.challenge.ball_Reward_Value_Static = 180; },
       [](const CrossScene& c) { return c.challenge.ball_Reward_Value_Static == 180; }},
      {"point_Reward_Value_Static",
       [](CrossScene& c) { c.challenge.point_Reward_Value_Static = 31; },
       [](const CrossScene& c) { return c.challenge.point_Reward_Value_Static == 31; }},
      {"skill_Reward_Value_Static",
       [](CrossScene& c) { c.challenge.skill_Reward_Value_Static = 27; },
       [](const CrossScene& c) { return c.challenge.skill_Reward_Value_Static == 27; }},
      {"number_Boss_Spawn_Static", [](CrossScene& c) { c.challenge.number_Boss_Spawn_Static = 3; },
       [](const CrossScene& c) { return c.challenge.number_Boss_Spawn_Static == 3; }},
      {"name_Boss_Static",
       [](CrossScene& c) {
         c.challenge.name_Boss_Static = {"a", "b"};
       },
       [](const CrossScene& c) {
         return c.challenge.name_Boss_Static == std::vector<std::string>{"a", "b"};
       }},
      {"level_Planet_And_Boss", [](CrossScene& c) { c.level_Planet_And_Boss = 7; },
       [](const CrossScene& c) { return c.level_Planet_And_Boss == 7; }},
      {"shop_Page_To_Open", [](CrossScene& c) { c.shop_Page_To_Open = 3; },
       [](const CrossScene& c) { return c.shop_Page_To_Open == 3; }},
      {"current_Dame_Player", [](CrossScene& c) { c.current_Dame_Player = 130; },
       [](const CrossScene& c) { return c.current_Dame_Player == 130; }},
      {"boss_Dame", [](CrossScene& c) { c.boss_Dame = 44; },
       [](const CrossScene& c) { return c.boss_Dame == 44; }},
      {"total_Ball", [](CrossScene& c) { c.total_Ball = 4321; },
       [](const CrossScene& c) { return c.total_Ball == 4321; }},
      {"total_Point", [](CrossScene& c) { c.total_Point = 66; },
       [](const CrossScene& c) { return c.total_Point == 66; }},
  };
  return table;
}

TEST(CrossScene, EachValueIsClearedSavedAndPutBack) {
  for (const Field& f : fields()) {
    SCOPED_TRACE(f.name);
    CrossScene c;
    EXPECT_FALSE(f.isSet(c)) << "a new game has nothing chosen";
    f.set(c);
    ASSERT_TRUE(f.isSet(c));
    const CrossScene saved = c.snapshot();
    c.clear();
    EXPECT_FALSE(f.isSet(c)) << "cleared";
    EXPECT_EQ(c, CrossScene{});
    c.restore(saved);
    EXPECT_TRUE(f.isSet(c)) << "put back";
    EXPECT_EQ(c, saved);
  }
  // All at once, and a snapshot is a copy: what changes after it is not in it.
  CrossScene c;
  for (const Field& f : fields()) f.set(c);
  const CrossScene saved = c.snapshot();
  c.clear();
  c.this_Level = 3;
  EXPECT_EQ(saved.this_Level, 17);
  c.restore(saved);
  for (const Field& f : fields()) EXPECT_TRUE(f.isSet(c)) << f.name;
}

TEST(CrossScene, TwoGamesInOneProcessHoldTheirOwnChoices) {
  test::FightWorld story, sky;
  Challenger_Boss_Controller::selectChallenge(sky.engine(), 4, 2000, 50, 100, 7, 12,
                                              {challengeBossPath(2), challengeBossPath(5)});
  fight::setArena(sky.engine(), fight::Arena::Fly);
  fight::setArena(story.engine(), fight::Arena::Ground);
  crossScene(story.engine()).this_Level = 6;
  EXPECT_EQ(crossScene(story.engine()).challenge, FightOrder{}) << "the other game's choice";
  EXPECT_EQ(crossScene(sky.engine()).this_Level, 0);
  EXPECT_EQ(crossScene(sky.engine()).challenge.number_Boss_Spawn_Static, 2);

  // Both fights built and running side by side, each from its own choices.
  story.start("Play");
  sky.start("Play_PvB_Fly");
  for (int i = 0; i < 3; ++i) story.frames(1), sky.frames(1);
  EXPECT_TRUE(fight::inGroundArena(story.engine()));
  EXPECT_TRUE(fight::inFlyArena(sky.engine()));
  EXPECT_EQ(story.gc().currentLevel, 6);
  EXPECT_EQ(sky.gc().currentLevel, 4);
  ASSERT_NE(sky.gc().boss_Con, nullptr);
  EXPECT_EQ(sky.gc().boss_Con->start_heath_Boss,
            static_cast<int>(2000 * bossLineUpScale(1).health));
  EXPECT_EQ(sky.gc().bouns_Ball, 100);
  EXPECT_NE(crossScene(story.engine()).boss_Dame, crossScene(sky.engine()).boss_Dame)
      << "each boss was built with its own game's numbers";

  // The one-of-a-kind scripts are each game's own too.
  QuestProgress* storyCounter = QuestProgress::instance(story.engine());
  QuestProgress* skyCounter = QuestProgress::instance(sky.engine());
  ASSERT_NE(storyCounter, nullptr);
  ASSERT_NE(skyCounter, nullptr);
  EXPECT_NE(storyCounter, skyCounter);
  EXPECT_EQ(&storyCounter->engine(), &story.engine());
}

}  // namespace
}  // namespace sky
