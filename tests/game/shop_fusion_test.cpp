// The fusion panel: when a fusion is offered, what it costs and unlocks, and its finished state.
#include <gtest/gtest.h>

#include "shop_support.hpp"

namespace sky {
namespace {

using test::ShopWorld;
using test::text;

// Each refused row lacks exactly one thing, a level, the DP or the balls, by a single unit, so the
// reason shown can be tied to that condition. The offered rows sit exactly on the limits, which
// shows that the limits themselves are enough.
TEST(ShopFusion, OfferedOnlyWithBothSourcesAtLevelTwentyFiveAndBothBalancesCovered) {
  struct Case {
    const char* choice;
    const char* source1;
    const char* source2;
    int level1, level2, dp, balls;
    bool offered;
    const char* why;
  } cases[] = {
      {"Z_Yorq_Fusion_Selected", "ZUVO_LEVEL", "KESTAL_LEVEL", 25, 25, 15000, 30000, true, ""},
      {"Z_Yorq_Fusion_Selected", "ZUVO_LEVEL", "KESTAL_LEVEL", 25, 24, 900000, 900000, false,
       "reach level 25 with both fighters"},
      {"Z_Polqen_Fusion_Selected", "POLDAR_LEVEL", "QENRA_LEVEL", 30, 25, 14999, 30000, false,
       "needs 15000 DP"},
      {"Z_Polqen_Fusion_Selected", "POLDAR_LEVEL", "QENRA_LEVEL", 30, 25, 15000, 29999, false,
       "needs 30000 balls"},
      {"Z_Zuhud_Fusion_Selected", "B_ZUV_LEVEL", "HUDLO_LEVEL", 25, 25, 30000, 70000, true, ""},
      {"Z_Zunik_Fusion_Selected", "B_ZUV_LEVEL", "NUVIK_LEVEL", 25, 25, 29999, 70000, false,
       "needs 30000 DP"},
  };
  for (const auto& c : cases) {
    // The levels go under the keys of the two source fighters, which differ from fusion to fusion.
    ShopWorld w({{"CHARACTER_SELECT", 1},
                 {c.source1, c.level1},
                 {c.source2, c.level2},
                 {"TOTAL_DP", c.dp},
                 {"TOTAL_BALL", c.balls}});
    w.open();
    ASSERT_EQ(w.run(std::string("click Open_Fusion\nclick ") + c.choice + "\nwait 1"), 0)
        << w.err();
    // The button must be there only when all conditions hold; otherwise the reason text takes
    // over, and it is empty for an offered fusion.
    EXPECT_EQ(w.listed("Active_Fusion"), c.offered) << c.choice << " " << c.level2;
    EXPECT_EQ(text(w.shop().fusion_Reason_Text), c.why) << c.choice;
    EXPECT_FALSE(w.usable(c.choice)) << "the fusion shown cannot be chosen again";
  }
}

TEST(ShopFusion, FusionChargesExactlyUnlocksTheTargetAndShowsTheFinishedState) {
  // Both balances equal the price, so a charge that is right leaves exactly 0 of each.
  ShopWorld w({{"CHARACTER_SELECT", 1},
               {"B_ZUV_LEVEL", 25},
               {"HUDLO_LEVEL", 25},
               {"TOTAL_DP", 30000},
               {"TOTAL_BALL", 70000}});
  w.open();
  ASSERT_EQ(w.run("click Open_Fusion\nclick Z_Zuhud_Fusion_Selected\nwait 1"), 0) << w.err();
  EXPECT_EQ(text(w.shop().need_Dp_To_Fusion_Text), "30000");
  EXPECT_EQ(text(w.shop().need_Balls_To_Fusion_Text), "70000");
  // Taken just before the fusion, so the later count proves that the purchase itself was saved.
  const int flushes = w.store().flushCount();
  ASSERT_EQ(w.run("click Active_Fusion\nwait 1"), 0) << w.err();
  EXPECT_GT(w.store().flushCount(), flushes);
  EXPECT_EQ(w.store().getInt("TOTAL_DP"), 0);
  EXPECT_EQ(w.store().getInt("TOTAL_BALL"), 0);
  EXPECT_EQ(w.store().getInt("ZUHUD_UNLOCK"), 1);
  // The target starts at level 1, its base form, so its page further down shows Base and lets it
  // be selected.
  EXPECT_EQ(w.store().getInt("ZUHUD_KIVA_LEVEL"), 1);
  EXPECT_EQ(w.store().getInt("B_ZUV_LEVEL"), 25) << "sources are kept";
  EXPECT_TRUE(w.shop().panel_Complete->activeSelf());
  EXPECT_EQ(text(w.shop().fusion_Text), "Max");
  EXPECT_FALSE(w.usable("Active_Fusion"));
  EXPECT_TRUE(test::shown(w, "Fusion_Animation"));
  // The result line is read only after the animation has had time to run.
  ASSERT_EQ(w.run("wait 120"), 0);
  EXPECT_EQ(text(w.shop().fusion_Result_Text), "DREXO JOINS YOU!");
  ASSERT_EQ(w.run("click Close_Fusion_Animation\nwait 1"), 0) << w.err();
  EXPECT_FALSE(test::shown(w, "Fusion_Animation"));
  // Nothing more can be charged for it.
  w.shop().Active_Fusion();
  EXPECT_EQ(w.store().getInt("TOTAL_BALL"), 0);

  // The fused fighter's page shows its base form, unlocked.
  ASSERT_EQ(w.run("click Open_Upgrades_Character\nclick Add_Zuhud_Abbility\nwait 1"), 0);
  EXPECT_EQ(text(w.shop().increase_Ability_Text[3]), "Base");
  EXPECT_TRUE(w.usable("Add_Selected_Character"));
}

// The sources keep their levels, so the same pair can pay for a second fusion.
TEST(ShopFusion, TheFirstTwoFusionsShareTheirSourcesButAreTwoPurchases) {
  // Enough for exactly two fusions at 15000 DP and 30000 balls each, so the balance reaches 0 only
  // if both were charged once.
  ShopWorld w({{"CHARACTER_SELECT", 1},
               {"ZUVO_LEVEL", 25},
               {"KESTAL_LEVEL", 25},
               {"TOTAL_DP", 30000},
               {"TOTAL_BALL", 60000}});
  w.open();
  // No fusion is chosen here: the panel opens on the first one, which unlocks YORQ.
  ASSERT_EQ(w.run("click Open_Fusion\nclick Active_Fusion\nwait 1"), 0) << w.err();
  EXPECT_EQ(w.store().getInt("YORQ_UNLOCK"), 1);
  // The animation is closed before the second fusion is chosen.
  ASSERT_EQ(w.run("click Close_Fusion_Animation\nclick Z_Ozzo_Fusion_Selected\nwait 1"), 0);
  EXPECT_TRUE(w.usable("Active_Fusion"));
  ASSERT_EQ(w.run("click Active_Fusion\nwait 1"), 0);
  EXPECT_EQ(w.store().getInt("OZZO_UNLOCK"), 1);
  EXPECT_EQ(w.store().getInt("TOTAL_BALL"), 0);
}

TEST(ShopFusion, OpeningThePanelAlwaysStartsOnTheFirstFusionWithTheAnimationHidden) {
  // The unlock key alone marks a fusion as done, without any fusion having run in this world.
  ShopWorld w({{"CHARACTER_SELECT", 1}, {"POLQEN_UNLOCK", 1}});
  w.open();
  ASSERT_EQ(w.run("click Open_Fusion\nclick Z_Polqen_Fusion_Selected\nwait 1"), 0) << w.err();
  EXPECT_TRUE(w.shop().panel_Complete->activeSelf()) << "fusion 3 was done before";
  // Switched on by hand, so that opening the panel has something left over to hide.
  w.shop().fusion_Animation_Object->setActive(true);
  // The first round has to clear what was left from the third fusion and the animation. The second
  // shows that opening the panel again gives the same start.
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(w.run("click Open_Shop_Game\nclick Open_Fusion\nwait 1"), 0);
    EXPECT_EQ(w.shop().fusion_Selected, 1);
    EXPECT_FALSE(w.shop().fusion_Animation_Object->activeSelf());
    EXPECT_FALSE(w.shop().panel_Complete->activeSelf());
  }
}

}  // namespace
}  // namespace sky
