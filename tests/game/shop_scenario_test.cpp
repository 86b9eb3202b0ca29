// What the shop sells reaches the fight: the scenarios buy in the real shop screen, walk to a
// story fight through the play panel and the level select, and read the fighter's numbers there.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MenuTestSupport.hpp"
#include "fight_world.hpp"
#include "game/core/CrossScene.hpp"

namespace sky {
namespace {

using test::FightWorld;

// From the menu through the shop's play panel and the level select into story level 1.
void toStoryLevelOne(FightWorld& w) {
  ASSERT_EQ(w.run("click Open_Play_Game\nwait 1\nclick Play_Story\nwait 3\nexpect-scene Level"), 0)
      << w.err();
  ASSERT_TRUE(test::press(w, "OnClickButton#1"));
  ASSERT_EQ(w.run("wait 3\nexpect-scene Play\nwait 2"), 0) << w.err();
}

TEST(ShopScenario, HealthDamageAndAFormBoughtInTheShopChangeTheNextFight) {
  FightWorld w;
  w.store().setString("pp", "accept");
  for (auto [k, v] : {std::pair{"ZUVO_LEVEL", 2},
                      {"ZUVO_HEALTH", 10},
                      {"ZUVO_DAME", 10},
                      {"TOTAL_POINT", 10},
                      {"TOTAL_BALL", 500},
                      {"CHARACTER_SELECT", 1}})
    w.store().setInt(k, v);

  // The fight as it stands: 700 + 150 x 2 + 30 x 10 health, 30 + 40 x 2 + 2 x 10 damage, no form.
  w.story(1);
  EXPECT_EQ(w.player().start_Health, 1300);
  EXPECT_EQ(crossScene(w.engine()).current_Dame_Player, 130);
  EXPECT_FALSE(w.player().kivar_Button->interactable);

  w.engine().switchSceneNow("Menu");
  ASSERT_EQ(w.run("wait 1\nclick Open_Shop\nwait 1\nclick Health\nclick Dame\nclick Kiva_Level\n"
                  "wait 1"),
            0)
      << w.err();
  EXPECT_EQ(w.store().getInt("TOTAL_POINT"), 0);
  EXPECT_EQ(w.store().getInt("TOTAL_BALL"), 0);
  toStoryLevelOne(w);
  EXPECT_EQ(w.player().start_Health, 1450);
  EXPECT_EQ(crossScene(w.engine()).current_Dame_Player, 140);
  EXPECT_TRUE(w.player().kivar_Button->interactable) << "the form bought opens the form button";
  EXPECT_EQ(w.player().current_Kiva_Level, 1);
}

TEST(ShopScenario, TwoLevelTwentyFiveFightersFuseAndTheFusedFighterFightsAStoryLevel) {
  FightWorld w;
  w.store().setString("pp", "accept");
  for (auto [k, v] : {std::pair{"ZUVO_LEVEL", 25},
                      {"KESTAL_LEVEL", 25},
                      {"TOTAL_DP", 15000},
                      {"TOTAL_BALL", 30000},
                      {"CHARACTER_SELECT", 1}})
    w.store().setInt(k, v);
  w.engine().switchSceneNow("Menu");
  ASSERT_EQ(w.run("wait 1\nclick Open_Shop\nclick Open_Fusion\nwait 1\nclick Active_Fusion\n"
                  "wait 100\nclick Close_Fusion_Animation\nclick Open_Upgrades_Character\n"
                  "click Add_Yorq_Abbility\nclick Add_Selected_Character\nwait 1"),
            0)
      << w.err();
  EXPECT_EQ(w.store().getInt("YORQ_UNLOCK"), 1);
  EXPECT_EQ(w.store().getInt("CHARACTER_SELECT"), 7);
  EXPECT_EQ(w.store().getInt("TOTAL_DP"), 0);

  toStoryLevelOne(w);
  PlayerController& p = w.player();
  EXPECT_EQ(p.character_Selected, 7);
  EXPECT_EQ(p.current_Kiva_Level, 0) << "stored level 1 is the fused fighter's base form";
  EXPECT_FALSE(p.kivar_Button->interactable);
  // It fights: after the opening it walks up to the boss and attacks until the fight ends.
  ASSERT_EQ(w.run("wait 150"), 0) << w.err();
  for (int second = 0; second < 30 && w.shown("UI_Canvas"); ++second) {
    const float bossX = w.gc().boss_Object->position().x;
    const float me = w.engine().findWithTag("Player")->position().x;
    if (std::abs(bossX - me) > 2.2f) {
      ASSERT_EQ(w.run(std::string("axis ") + (bossX > me ? "1" : "-1") + " 0\nwait 20\naxis 0 0"),
                0);
    }
    for (int i = 0; i < 5 && w.shown("UI_Canvas"); ++i) {
      ASSERT_EQ(w.run("click Attack_Combo_Player\nwait 8"), 0) << w.err();
    }
  }
  ASSERT_EQ(w.run("wait 130"), 0);
  EXPECT_TRUE(w.shown("Level_Complete_Canvas")) << "the fused fighter wins story level 1";
  EXPECT_EQ(w.store().getInt("LEVELS"), 2);
}

}  // namespace
}  // namespace sky
