// A fighter's page in the shop: the roster list, the stat, skill and combo tracks with their
// prices and button rules, the pop-ups, choosing a fighter and combat power.
#include <gtest/gtest.h>

#include "shop_support.hpp"

namespace sky {
namespace {

using test::ShopWorld;
using test::text;

// The prices follow from the first-launch values that ShopWorld writes before the given keys go on
// top. Skill 1 already has one star, so its label asks 1000 for the second step, while skill 2 has
// none and asks 500 for its first.
TEST(ShopPage, FreshFighterShowsItsPricesStarsAndWhyButtonsAreLocked) {
  ShopWorld w({{"TOTAL_BALL", 700}, {"TOTAL_POINT", 40}, {"CHARACTER_SELECT", 1}});
  w.open();
  Upgrades_Shop& s = w.shop();
  EXPECT_EQ(s.number_Character, 1);
  EXPECT_EQ(text(s.need_Ball_Text[0]), "-1000");
  EXPECT_EQ(text(s.need_Ball_Text[1]), "-500");
  EXPECT_EQ(text(s.need_Ball_Text[2]), "-1000");
  EXPECT_EQ(text(s.need_Point_Text), "-50");
  EXPECT_EQ(test::stars(s.Skill_1_Image), "*.....");
  EXPECT_EQ(test::stars(s.Skill_2_Image), "......");
  EXPECT_EQ(test::stars(s.Skill_3_Image), "......");
  EXPECT_EQ(test::stars(s.Combo_Image), "*.....");
  // 700 balls pay skill 2 only; 40 points pay the value tracks but not the combo.
  w.run("click Add_Skill_Object\nwait 1");
  // A button that is not on screen also reads as not usable, so the skill tab has to be open
  // before these checks say anything about prices.
  EXPECT_FALSE(w.usable("Skill_1"));
  EXPECT_TRUE(w.usable("Skill_2"));
  EXPECT_FALSE(w.usable("Skill_3"));
  EXPECT_FALSE(w.usable("Com_Bo"));
  EXPECT_EQ(text(s.reason_Text[4]), "needs 1000 balls");
  EXPECT_EQ(text(s.reason_Text[5]), "");
  EXPECT_EQ(text(s.reason_Text[3]), "needs 50 points");
  EXPECT_EQ(text(s.character_Name[0]), "PELTA");
  EXPECT_EQ(text(s.combat_Power_Text), "CP. 0");
}

TEST(ShopPage, SkillTwoFourTimesCostsItsLadderAndEachPurchaseIsFlushed) {
  ShopWorld w({{"TOTAL_BALL", 20000}, {"CHARACTER_SELECT", 1}});
  w.open();
  w.run("click Add_Skill_Object");
  for (int i = 0; i < 4; ++i) {
    // The count is taken again before each press, so every purchase has to flush by itself; a
    // single flush after the loop would not pass.
    const int flushes = w.store().flushCount();
    ASSERT_TRUE(w.usable("Skill_2")) << "purchase " << i + 1;
    w.click("Skill_2");
    EXPECT_GT(w.store().flushCount(), flushes);
  }
  EXPECT_EQ(w.store().getInt("TOTAL_BALL"), 20000 - 500 - 2000 - 3000 - 4000);
  EXPECT_EQ(w.store().getInt("ZUVO_SKILL_2"), 4);
  // Each purchase overwrites this amount. A running total would read 9500 here.
  EXPECT_EQ(w.store().getInt("Quest6Amount"), 4000) << "the last price, in balls";
  EXPECT_EQ(test::stars(w.shop().Skill_2_Image), "****..");
  // With four steps bought the label shows the price of the fifth, and the balance is 20000 - 9500
  // = 10500.
  EXPECT_EQ(text(w.shop().need_Ball_Text[1]), "-5000");
  EXPECT_EQ(text(w.shop().total_Ball), "10500");
}

// One purchase costs 5 points and raises the track by 5 levels. Health gains 30 a level, so going
// from 10 to 15 turns 700 + 150 x 2 + 300 = 1300 into 1450.
TEST(ShopPage, ValuePurchasesShowTheNewValueAndAccumulatePopUps) {
  struct Case {
    const char* op;
    const char* key;
    std::size_t slot;
    const char* shown;  // after one purchase at fighter level 2, track level 10
    // The pop-up adds up the gains since the page was drawn: for health 3 x 150 = 450, for damage
    // 3 x 10 = 30.
    const char* popUp;  // after three
  } cases[] = {
      {"Health", "ZUVO_HEALTH", 0, "1450", "+450"},
      {"Mana", "ZUVO_MANA", 1, "135", "+15"},
      {"Dame", "ZUVO_DAME", 2, "140", "+30"},
  };
  for (const auto& c : cases) {
    // Each case gets its own world, because the expected 95 points and level 15 hold only for the
    // first purchase on an untouched store.
    ShopWorld w({{"TOTAL_POINT", 100},
                 {"CHARACTER_SELECT", 1},
                 {"ZUVO_LEVEL", 2},
                 {"ZUVO_HEALTH", 10},
                 {"ZUVO_MANA", 10},
                 {"ZUVO_DAME", 10}});
    w.open();
    w.click(c.op);
    EXPECT_EQ(text(w.shop().current_Level_Ability_Text[c.slot]), c.shown) << c.op;
    EXPECT_EQ(w.store().getInt(c.key), 15) << c.op;
    EXPECT_EQ(w.store().getInt("TOTAL_POINT"), 95) << c.op;
    EXPECT_EQ(w.store().getInt("Quest6Amount"), 5) << c.op << ": the price in points";
    w.click(c.op);
    w.click(c.op);
    EXPECT_EQ(text(w.shop().increase_Ability_Text[c.slot]), c.popUp) << c.op;
    // Drawing a page again clears the pop-ups.
    w.click("Add_Kestal_Abbility");
    EXPECT_FALSE(w.shop().increase_Ability_Object[c.slot]->activeSelf()) << c.op;
  }
}

// Fighters count from 1 and the highlight array from 0, so fighter 3 is slot 2 and fighter 6 is
// slot 5. The entry of the shown page is disabled, and moving on must enable it again.
TEST(ShopPage, TheListDisablesTheShownEntryAndMovesTheHighlight) {
  ShopWorld w({{"CHARACTER_SELECT", 3}});
  w.open();
  EXPECT_FALSE(w.usable("Add_Futune_Poldar_Abbility"));
  EXPECT_TRUE(w.usable("Add_Zuvo_Abbility"));
  EXPECT_TRUE(w.shop().character_Selected_Effect[2]->gameObject().activeSelf());
  w.click("Add_Nuvik_Abbility");
  EXPECT_EQ(w.shop().number_Character, 6);
  EXPECT_FALSE(w.usable("Add_Nuvik_Abbility"));
  EXPECT_TRUE(w.usable("Add_Futune_Poldar_Abbility"));
  EXPECT_FALSE(w.shop().character_Selected_Effect[2]->gameObject().activeSelf());
  EXPECT_TRUE(w.shop().character_Selected_Effect[5]->gameObject().activeSelf());
  EXPECT_EQ(text(w.shop().character_Name[0]), "DR. VOLTIX");
}

// Opening a page only shows it; the stored choice changes when Add_Selected_Character is pressed.
// So 2 is stored from the second fighter's page, and looking at another page before closing leaves
// it at 2.
TEST(ShopPage, ChoosingAFighterStoresItAtOnceAndLeavingWithoutKeepsTheOldOne) {
  ShopWorld w({{"CHARACTER_SELECT", 1}});
  w.open();
  w.click("Add_Kestal_Abbility");
  // Taken after the page switch, so that only the choice itself can raise the count.
  const int flushes = w.store().flushCount();
  w.click("Add_Selected_Character");
  EXPECT_EQ(w.store().getInt("CHARACTER_SELECT"), 2);
  EXPECT_GT(w.store().flushCount(), flushes);
  // The mark is found by its position, as child 1 of the select button, so reordering that
  // button's children breaks this check.
  EXPECT_TRUE(w.shop().button_Character_Select_Unlock->gameObject().child(1)->activeSelf());
  w.click("Add_Qenra_Abbility");
  EXPECT_FALSE(w.shop().button_Character_Select_Unlock->gameObject().child(1)->activeSelf())
      << "the mark stands only on the chosen fighter's page";
  ASSERT_EQ(w.run("click Close_Shop\nwait 1"), 0) << w.err();
  EXPECT_EQ(w.store().getInt("CHARACTER_SELECT"), 2);
}

TEST(ShopPage, CombatPowerCountsStatsAndLevelButNotTheForm) {
  ShopWorld w({{"CHARACTER_SELECT", 5}, {"TOTAL_BALL", 50000}});
  w.open();
  EXPECT_EQ(text(w.shop().combat_Power_Text), "CP. 83500") << "fighter 5 as first set up";
  // The first step of fighter 5's form track is its unlock, for 4000 balls, which the 50000 cover.
  // The stored level goes from 0 to 1 and the power has to stay the same.
  w.click("Kiva_Level");
  EXPECT_EQ(w.store().getInt("B_ZUV_KIVA_LEVEL"), 1);
  EXPECT_EQ(text(w.shop().combat_Power_Text), "CP. 83500");
}

TEST(ShopPage, ExchangeLeavesLockedButtonsLockedUntilThePageIsDrawnAgain) {
  ShopWorld w({{"CHARACTER_SELECT", 1}, {"TOTAL_BALL", 3000}, {"TOTAL_POINT", 0}});
  w.open();
  EXPECT_FALSE(w.usable("Health"));
  // The 20 points would pay for a health step, which costs 5, but the exchange does not work out
  // the page's buttons again. Health therefore stays locked until the trip to the currency panel
  // and back redraws the page.
  w.shop().Buy_20_Points();  // as if from the currency panel, the page still shown
  EXPECT_EQ(w.store().getInt("TOTAL_POINT"), 20);
  EXPECT_FALSE(w.usable("Health"));
  ASSERT_EQ(w.run("click Open_Shop_Game\nclick Open_Upgrades_Character\nwait 1"), 0) << w.err();
  EXPECT_TRUE(w.usable("Health"));
}

// Damaged stores: a level or flag outside its table must not show another fighter's numbers,
// sell past the end of a track or let a locked fighter fight.
TEST(ShopPage, StoredValuesOutsideTheirTablesAreShownAsTheNearestEndAndNeverSoldPast) {
  // The balance is far above any price used here, so a refusal below cannot come from a lack of
  // balls. Skill level 9 lies past the six steps of its track and -4 lies before its start.
  ShopWorld w({{"CHARACTER_SELECT", 1},
               {"TOTAL_BALL", 99999999},
               {"KESTAL_SKILL_1", 9},
               {"KESTAL_SKILL_3", -4},
               {"KESTAL_KIVA_LEVEL", 12},
               {"POLD_UNLOCK", 2}});
  w.open();
  w.click("Add_Kestal_Abbility");
  Upgrades_Shop& s = w.shop();
  EXPECT_EQ(text(s.need_Ball_Text[0]), "Max");
  EXPECT_EQ(test::stars(s.Skill_1_Image), "******");
  EXPECT_EQ(text(s.need_Ball_Text[2]), "-1000") << "read as level 0";
  // Slot 3 holds the name of the form, here that of the top form, since the stored 12 is past the
  // end of the ladder.
  EXPECT_EQ(text(s.increase_Ability_Text[3]), "KVX-MZI");
  EXPECT_EQ(text(s.text_Unlock_Character), "Max");
  w.run("click Add_Skill_Object\nwait 1");
  EXPECT_FALSE(w.usable("Skill_1")) << "the end of a track is never for sale";
  // Direct calls go round the disabled buttons, so the methods have to refuse by themselves. The
  // stored 9 and 12 also stay as they are: the nearest end is used for reading and is not written
  // back.
  s.Skill_1();
  s.Kiva_Level();
  EXPECT_EQ(w.store().getInt("KESTAL_SKILL_1"), 9);
  EXPECT_EQ(w.store().getInt("KESTAL_KIVA_LEVEL"), 12);
  EXPECT_EQ(w.store().getInt("TOTAL_BALL"), 99999999);
  w.click("Skill_3");
  // The purchase stores the corrected level plus one, 0 + 1 = 1, and not -4 + 1 = -3.
  EXPECT_EQ(w.store().getInt("KESTAL_SKILL_3"), 1) << "continues from level 0";

  // An unlock flag of 2 is a locked fighter: it cannot be taken into fights.
  w.click("Add_Futune_Poldar_Abbility");
  EXPECT_FALSE(w.usable("Add_Selected_Character"));
  EXPECT_TRUE(s.panel_Lock_This_Character[0]->activeSelf());
  // The method has to check the unlock flag itself, since this call does not pass through the
  // disabled button; the stored choice stays at fighter 1.
  s.Add_Selected_Character();
  EXPECT_EQ(w.store().getInt("CHARACTER_SELECT"), 1);
}

TEST(ShopPage, PurchasesNeverTakeABalanceBelowZero) {
  // Both balances are just too small for anything: a value step costs 5 points and the cheapest
  // first step paid in balls costs 500.
  ShopWorld w({{"CHARACTER_SELECT", 1}, {"TOTAL_BALL", 100}, {"TOTAL_POINT", 3}});
  w.open();
  // Called directly, as a stale button would: each is refused and nothing is written.
  Upgrades_Shop& s = w.shop();
  // Taken after the page is open, so that flushes made on the way there do not count against the
  // refused calls.
  const int flushes = w.store().flushCount();
  // The list needs methods of one and the same signature, because auto deduces a single member
  // pointer type for all of them.
  for (auto op : {&Upgrades_Shop::Health, &Upgrades_Shop::Mana, &Upgrades_Shop::Dame,
                  &Upgrades_Shop::Skill_1, &Upgrades_Shop::Skill_2, &Upgrades_Shop::Skill_3,
                  &Upgrades_Shop::Com_Bo, &Upgrades_Shop::Kiva_Level})
    (s.*op)();
  EXPECT_EQ(w.store().getInt("TOTAL_BALL"), 100);
  EXPECT_EQ(w.store().getInt("TOTAL_POINT"), 3);
  EXPECT_EQ(w.store().flushCount(), flushes);
  EXPECT_EQ(w.store().getInt("ZUVO_SKILL_2"), 0);
}

// Unlike a level outside its track, a choice outside the roster is not moved to the nearest end:
// the number stays 40 and the name stays empty. Pressing a list entry must still bring up a normal
// page.
TEST(ShopPage, AStoredChoiceOffTheRosterShowsNoPageUntilAnEntryIsPressed) {
  ShopWorld w({{"CHARACTER_SELECT", 40}, {"TOTAL_BALL", 1234}, {"TOTAL_DP", 9}});
  w.open();
  EXPECT_EQ(w.shop().number_Character, 40);
  EXPECT_EQ(text(w.shop().character_Name[0]), "");
  EXPECT_EQ(text(w.shop().total_DP), "9") << "the balances are still the stored ones";
  w.click("Add_Hudlo_Abbility");
  EXPECT_EQ(text(w.shop().character_Name[0]), "CHROMEX");
}

}  // namespace
}  // namespace sky
