// The form ladders on a fighter's page: prices, the unlock of fighters 5, 6 and 8 by their first
// form, fusion-only fighters, the top of each ladder and the quests a form purchase advances.
#include <gtest/gtest.h>

#include "shop_support.hpp"

namespace sky {
namespace {

using test::ShopWorld;
using test::text;

// For this fighter level 0 means locked, and the first form is also the unlock. One click
// therefore has to change the form row, the lock panels, the select button, the list entry and the
// store together.
TEST(ShopForms, BuyingFighterFiveUnlocksItAndMovesItToItsBaseForm) {
  ShopWorld w({{"CHARACTER_SELECT", 1}, {"TOTAL_BALL", 4000}});
  w.open();
  w.click("Add_Black_Zuv_Abbility");
  Upgrades_Shop& s = w.shop();
  EXPECT_EQ(text(s.increase_Ability_Text[3]), "UNLOCK VESPO");
  EXPECT_EQ(text(s.need_Ball_Text[3]), "-4000");
  EXPECT_EQ(text(s.text_Unlock_Character), "Unlock");
  EXPECT_TRUE(s.panel_Lock_This_Character[0]->activeSelf());
  EXPECT_TRUE(s.panel_Lock_This_Character[1]->activeSelf());
  EXPECT_FALSE(w.usable("Add_Selected_Character"));
  ASSERT_TRUE(w.usable("Kiva_Level"));

  // The balance is exactly the price of 4000, so the purchase goes through and leaves nothing for
  // the next form at 8000.
  w.click("Kiva_Level");
  EXPECT_EQ(text(s.increase_Ability_Text[3]), "Base");
  EXPECT_EQ(text(s.need_Ball_Text[3]), "-8000");
  EXPECT_EQ(text(s.text_Unlock_Character), "Upgrade");
  EXPECT_FALSE(s.panel_Lock_This_Character[0]->activeSelf());
  EXPECT_TRUE(w.usable("Add_Selected_Character"));
  EXPECT_FALSE(w.usable("Kiva_Level")) << "no balls left for the next form";
  EXPECT_EQ(text(s.reason_Text[7]), "needs 8000 balls");
  EXPECT_EQ(w.store().getInt("B_ZUV_UNLOCK"), 1);
  EXPECT_EQ(w.store().getInt("B_ZUV_KIVA_LEVEL"), 1);
  EXPECT_EQ(w.store().getInt("TOTAL_BALL"), 0);
  // Quest 6 counts balls spent, so it grows by the price and not by one.
  EXPECT_EQ(w.store().getInt("Quest6Amount"), 4000);
  EXPECT_FALSE(s.selec_Character_Lock[4]->activeSelf()) << "its list entry loses the padlock";

  // It survives a restart of the scene.
  w.open();
  w.click("Add_Black_Zuv_Abbility");
  // The shop is asked for again because s belongs to the scene before the reopening. The row must
  // now come from the store alone.
  EXPECT_EQ(text(w.shop().increase_Ability_Text[3]), "Base");
}

// The same form can sit at different levels: KVX-MZI is level 8 for ZUVO, whose level 0 is already
// the base form, and level 9 for B_ZUV, whose level 0 is the locked state.
TEST(ShopForms, LaddersShowTheirRowsAndStopAtTheirTop) {
  struct Case {
    const char* page;
    const char* levelKey;
    int level;
    const char* name;
    const char* price;
    const char* caption;
    bool usable;  // with a million balls
    bool lightning;
  } cases[] = {
      {"Add_Zuvo_Abbility", "ZUVO_KIVA_LEVEL", 0, "Base", "-500", "Upgrade", true, false},
      {"Add_Zuvo_Abbility", "ZUVO_KIVA_LEVEL", 2, "SUPER FORM", "-8000", "Upgrade", true, true},
      {"Add_Zuvo_Abbility", "ZUVO_KIVA_LEVEL", 8, "KVX-MZI", "Max", "Max", false, true},
      {"Add_Black_Zuv_Abbility", "B_ZUV_KIVA_LEVEL", 9, "KVX-MZI", "Max", "Max", false, true},
      {"Add_Nuvik_Abbility", "NUVIK_KIVA_LEVEL", 3, "Full Power", "-120000", "Upgrade", true, true},
      {"Add_Nuvik_Abbility", "NUVIK_KIVA_LEVEL", 4, "Golden Harrum", "Max", "Max", false, true},
      {"Add_Hudlo_Abbility", "HUDLO_KIVA_LEVEL", 6, "Legendary", "Max", "Max", false, true},
      {"Add_Zunik_Abbility", "ZUNIK_KIVA_LEVEL", 2, "KVX1-Lilac", "-50000", "Upgrade", true, true},
  };
  for (const auto& c : cases) {
    // All the unlock keys are set in every case, so a page shows its ladder and not its lock. A
    // million balls cover every price listed, so a button that cannot be used means the top was
    // reached.
    ShopWorld w({{"CHARACTER_SELECT", 1},
                 {"TOTAL_BALL", 1000000},
                 {c.levelKey, c.level},
                 {"B_ZUV_UNLOCK", 1},
                 {"NUVIK_UNLOCK", 1},
                 {"HUDLO_UNLOCK", 1},
                 {"ZUNIK_UNLOCK", 1}});
    w.open();
    w.click(c.page);
    const std::string what = std::string(c.page) + " at " + std::to_string(c.level);
    Upgrades_Shop& s = w.shop();
    EXPECT_EQ(text(s.increase_Ability_Text[3]), c.name) << what;
    EXPECT_EQ(text(s.need_Ball_Text[3]), c.price) << what;
    EXPECT_EQ(text(s.text_Unlock_Character), c.caption) << what;
    EXPECT_EQ(w.usable("Kiva_Level"), c.usable) << what;
    // In these rows the lightning is off for the base form and on from level 2 upwards.
    EXPECT_EQ(s.kivar_Lightning->activeSelf(), c.lightning) << what;
  }
}

TEST(ShopForms, AFusionOnlyFighterCannotBeBoughtWhateverTheBalance) {
  // The balance is far above any form price, so a refusal cannot come from a lack of balls.
  ShopWorld w({{"CHARACTER_SELECT", 1}, {"TOTAL_BALL", 99999999}});
  w.open();
  w.click("Add_Yorq_Abbility");
  Upgrades_Shop& s = w.shop();
  EXPECT_EQ(text(s.increase_Ability_Text[3]), "UNLOCK MORVEX");
  EXPECT_EQ(text(s.need_Ball_Text[3]), "Fusion");
  EXPECT_EQ(text(s.text_Unlock_Character), "Unlock");
  EXPECT_FALSE(w.usable("Kiva_Level"));
  EXPECT_EQ(s.upgrades_character_image->color, (Color{0.7f, 0.7f, 0.7f, 1}));
  EXPECT_EQ(text(s.reason_Text[7]), "comes from fusion");
  EXPECT_EQ(text(s.lock_Reason_Text), "Fuse PELTA and LUMOKA");
  // Called directly, past the disabled button: the method itself has to refuse and leave both the
  // unlock and the balance alone.
  s.Kiva_Level();
  EXPECT_EQ(w.store().getInt("YORQ_UNLOCK"), 0);
  EXPECT_EQ(w.store().getInt("TOTAL_BALL"), 99999999);
}

// Each purchase is checked against all ten quests, so progress that lands on a wrong one is found
// as well.
TEST(ShopForms, FormsOfTheFirstFourFightersAdvanceTheirQuestsOnly) {
  struct Case {
    const char* page;
    int quest;  // -1: none
  } cases[] = {
      {"Add_Zuvo_Abbility", 2},  {"Add_Kestal_Abbility", 3}, {"Add_Futune_Poldar_Abbility", 4},
      {"Add_Qenra_Abbility", 5}, {"Add_Ozzo_Abbility", -1},
  };
  for (const auto& c : cases) {
    // OZZO starts unlocked at level 1, so the click buys it a form just as it does for the others
    // and the missing quest is the only difference.
    ShopWorld w({{"CHARACTER_SELECT", 1},
                 {"TOTAL_BALL", 100000},
                 {"OZZO_UNLOCK", 1},
                 {"OZZO_KIVA_LEVEL", 1}});
    w.open();
    w.click(c.page);
    w.click("Kiva_Level");
    // The form quests also count the price towards the spending quest (6).
    for (int q = 0; q < 10; ++q) {
      // The fighter's own quest gets 1, quest 6 gets the price of 500, and the rest stay at 0. For
      // OZZO the quest is -1, which matches no index and also turns off the part for quest 6, so
      // all ten must be 0.
      const int want = q == c.quest ? 1 : q == 6 && c.quest >= 0 ? 500 : 0;
      EXPECT_EQ(w.store().getInt("QuestProgresses" + std::to_string(q)), want)
          << c.page << " quest " << q;
    }
  }
}

}  // namespace
}  // namespace sky
