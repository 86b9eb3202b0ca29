// What the shop tells a player beyond prices: which panel is open, what a form is called in a
// fight, which exchanges the balance does not reach, and which ball purchase does most.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MenuTestSupport.hpp"
#include "fight_world.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/shop/ShopTables.hpp"
#include "game/shop/ShopValue.hpp"
#include "game/ui/UiKit.hpp"
#include "shop_support.hpp"

namespace sky {
namespace {

using shop::BallPurchase;
using test::FightWorld;
using test::ShopWorld;
using test::text;

// ---- The open panel's tab ----

TEST(ShopTabs, TheOpenPanelsTabAloneWearsTheBarAndTheLitFace) {
  const char* tabs[] = {"Open_Upgrades_Character", "Open_Fusion", "Open_Shop_Game",
                        "Open_Play_Game", "Open_Video_Ads_Notice"};
  ShopWorld w({{"CHARACTER_SELECT", 1}});
  w.open();
  auto bar = [&](const char* tab) -> GameObject* {
    for (GameObject* c : test::objectNamed(w, tab)->children())
      if (c->name == "Open_Bar") return c;
    return nullptr;
  };
  for (const char* open : tabs) {
    ASSERT_EQ(w.run(std::string("click ") + open + "\nwait 1"), 0) << w.err();
    // What a script sees: the bar under the open tab is shown, every other one hidden.
    int bars = 0;
    const nlohmann::json dump = w.objects();
    for (const nlohmann::json& o : dump["objects"]) {
      if (o["name"] != "Open_Bar" || !o.contains("parent")) continue;
      const std::string under = o["parent"].get<std::string>();
      if (std::find(std::begin(tabs), std::end(tabs), under) == std::end(tabs)) continue;
      EXPECT_EQ(o["active"].get<bool>(), under == open) << open << ": " << under;
      ++bars;
    }
    EXPECT_EQ(bars, 5);
    // The four dark tabs: the open one's face is lit as well.
    for (const char* other : tabs) {
      ASSERT_NE(bar(other), nullptr) << other;
      const std::string o = other, a = open;
      if (o == a || o == "Open_Video_Ads_Notice" || a == "Open_Video_Ads_Notice") continue;
      EXPECT_NE(test::objectNamed(w, other)->get<Button>()->normalColor,
                test::objectNamed(w, open)->get<Button>()->normalColor)
          << open << " against " << other;
    }
  }
  // The page's own tabs, STATS and SKILLS, mark theirs the same way.
  ASSERT_EQ(w.run("click Open_Upgrades_Character\nclick Add_Skill_Object\nwait 1"), 0);
  EXPECT_TRUE(bar("Add_Skill_Object")->activeSelf());
  EXPECT_FALSE(bar("Add_Stats_Object")->activeSelf());
  ASSERT_EQ(w.run("click Add_Stats_Object\nwait 1"), 0);
  EXPECT_TRUE(bar("Add_Stats_Object")->activeSelf());
  EXPECT_FALSE(bar("Add_Skill_Object")->activeSelf());
}

// ---- A form's name in the shop and in the fight ----

// The labels a real fight shows for fighter `index`: its base form as the fight opens, then
// each form as the fight's form step applies it.
std::vector<std::string> fightLabels(FightWorld& w, int index) {
  w.store().setInt(keys::CHARACTER_SELECT, index);
  w.store().setInt(*keys::fighter(index, keys::FighterKey::UNLOCK), 1);
  w.store().setInt(*keys::fighter(index, keys::FighterKey::KIVA_LEVEL), shop::topFormLevel(index));
  w.story(1);
  PlayerController& p = w.player();
  std::vector<std::string> labels{p.kivar_Text->text};
  for (int form = 1; form <= fight::formCount(index); ++form) {
    p.score_Level_Kivar = form - 1;
    p.Check_Kivar_Level_Up();
    labels.push_back(p.kivar_Text->text);
  }
  return labels;
}

TEST(ShopForms, EveryFormShowsTheNameItsFightGivesItWhereTheShopCallsItOtherwise) {
  FightWorld w;
  w.store().setString("pp", "accept");
  int tagged = 0;
  for (int index = 1; index <= shop::kFighters; ++index) {
    const std::vector<std::string> inFight = fightLabels(w, index);
    w.engine().switchSceneNow("Menu");
    ASSERT_EQ(w.run("wait 1\nclick Open_Shop\nwait 1"), 0) << w.err();
    Upgrades_Shop& s = *test::script<Upgrades_Shop>(w, "Upgrades_Shop");
    const int base = fight::storedBaseForm(index);
    for (const shop::FormRow& row : shop::formLadderOf(index)) {
      const std::string what = "fighter " + std::to_string(index) + " at " +
                               std::to_string(row.level) + " (" + row.name + ")";
      // Locked fighters 5 to 12 are bought at level 0; the unlock row is no form.
      w.store().setInt(*keys::fighter(index, keys::FighterKey::UNLOCK), row.level >= base);
      w.store().setInt(*keys::fighter(index, keys::FighterKey::KIVA_LEVEL), row.level);
      // The list entry shows the page; the tab draws it again from the store.
      ASSERT_TRUE(test::press(w, shop::rosterRow(index)->pageOp));
      ASSERT_TRUE(test::press(w, "Open_Upgrades_Character"));
      w.frames(1);
      ASSERT_EQ(text(s.increase_Ability_Text[3]), row.name) << what;
      const bool shown = s.form_Fight_Tag->activeInHierarchy();
      if (row.level < base) {
        EXPECT_FALSE(shown) << what;
        continue;
      }
      const std::string label = inFight.at(static_cast<std::size_t>(row.level - base));
      EXPECT_EQ(shown, label != row.name) << what << ": the fight calls it " << label;
      if (shown) {
        EXPECT_EQ(text(s.form_Fight_Tag_Text), label) << what;
      }
      tagged += shown;
    }
  }
  EXPECT_GT(tagged, 20) << "the shop and the fight name most forms differently";
}

TEST(ShopForms, ThePlayPanelNamesTheFormAsTheFightWillWhereTheyDiffer) {
  struct Case {
    int index, level;
    const char* shown;
  } cases[] = {{1, 3, "HYPER FORM  \xC2\xB7  in fights KVX-3"},
               {1, 0, "Base"},
               {8, 2, "Angry"},
               {7, 1, "Base  \xC2\xB7  in fights Yorq"}};
  for (const Case& c : cases) {
    ShopWorld w({{"CHARACTER_SELECT", c.index},
                 {*keys::fighter(c.index, keys::FighterKey::UNLOCK), 1},
                 {*keys::fighter(c.index, keys::FighterKey::KIVA_LEVEL), c.level}});
    w.open();
    ASSERT_TRUE(w.click("Open_Play_Game"));
    EXPECT_EQ(text(w.shop().play_Form_Text), c.shown) << c.index << " at " << c.level;
  }
}

// ---- Exchanges the balance does not reach ----

TEST(ShopExchanges, BelowTheirPriceTheyCannotBePressedAndSayWhatTheyNeedInBothPlaces) {
  struct Place {
    const char* open;  // script lines from the menu to the exchange buttons
    std::vector<std::pair<const char*, int>> offers;
  } places[] = {
      {"click Open_Exchange",
       {{"Buy_10_Point", 1000}, {"Buy_50_Point", 4900}, {"Buy_100_Point", 9500}}},
      {"click Open_Shop\nclick Open_Shop_Game",
       {{"Buy_20_Points", 1000},
        {"Buy_100_Points", 4900},
        {"Buy_200_Points", 9500},
        {"Trans_500_Duel", 2000}}},
  };
  for (const Place& p : places) {
    for (const auto& [op, price] : p.offers) {
      const std::string what = std::string(op) + " (" + p.open + ")";
      ShopWorld w({{"TOTAL_BALL", price - 1}, {"TOTAL_POINT", 7}, {"CHARACTER_SELECT", 1}});
      w.start("Menu");
      ASSERT_EQ(w.run(std::string("wait 1\n") + p.open + "\nwait 1"), 0) << w.err();
      GameObject* button = test::objectNamed(w, op);
      ASSERT_NE(button, nullptr) << what;
      const PriceGate* gate = button->get<PriceGate>();
      ASSERT_NE(gate, nullptr) << what;
      // One ball short: greyed like the shop's other buttons that cannot be pressed, with the
      // words they use; a press changes nothing.
      EXPECT_FALSE(w.usable(op)) << what;
      EXPECT_EQ(button->get<Button>()->disabledColor, palette::kButtonOff) << what;
      EXPECT_EQ(gate->why->text, "needs " + std::to_string(price) + " balls") << what;
      EXPECT_EQ(gate->why->color, palette::kWhy) << what;
      // The words stand in the offer's row, clear of its price and gain.
      const GameObject& row = *gate->why->gameObject().parent();
      const Rect box = gate->why->gameObject().get<UiRect>()->screenRect();
      const Rect outer = row.get<UiRect>()->screenRect();
      EXPECT_TRUE(box.x >= outer.x && box.y >= outer.y && box.x + box.w <= outer.x + outer.w &&
                  box.y + box.h <= outer.y + outer.h)
          << what;
      for (const GameObject* other : row.children()) {
        const Text* t = other->get<Text>();
        if (!t || t == gate->why || t->text.empty()) continue;
        const Rect r = other->get<UiRect>()->screenRect();
        EXPECT_FALSE(box.x < r.x + r.w && r.x < box.x + box.w && box.y < r.y + r.h &&
                     r.y < box.y + box.h)
            << what << ": overlaps " << other->name;
      }
      const int flushes = w.store().flushCount();
      EXPECT_TRUE(w.click(op));
      EXPECT_EQ(w.store().getInt("TOTAL_BALL"), price - 1) << what;
      EXPECT_EQ(w.store().flushCount(), flushes) << what;

      // Balls from elsewhere (a quest bonus, a video) reach the price: the button comes alive
      // on the next frame, and pays.
      w.store().setInt("TOTAL_BALL", price);
      ASSERT_EQ(w.run("wait 1"), 0);
      EXPECT_TRUE(w.usable(op)) << what;
      EXPECT_EQ(gate->why->text, "") << what;
      EXPECT_TRUE(w.click(op));
      EXPECT_EQ(w.store().getInt("TOTAL_BALL"), 0) << what;
      EXPECT_GT(w.store().getInt("TOTAL_POINT") + w.store().getInt("TOTAL_DP"), 7) << what;
      // Spent down to nothing, it says so again.
      ASSERT_EQ(w.run("wait 1"), 0);
      EXPECT_FALSE(w.usable(op)) << what;
      EXPECT_EQ(gate->why->text, "needs " + std::to_string(price) + " balls") << what;
    }
  }
}

// ---- The ball purchase that does most ----

fight::FighterLevels levels(int unlock, int level, int health, int mana, int dame, int kiva,
                            int skill1 = 1, int skill2 = 0, int skill3 = 0) {
  fight::FighterLevels lv;
  lv.unlock = unlock;
  lv.level = level;
  lv.health = health;
  lv.mana = mana;
  lv.dame = dame;
  lv.kivaLevel = kiva;
  lv.skill1 = skill1;
  lv.skill2 = skill2;
  lv.skill3 = skill3;
  return lv;
}

TEST(ShopBestValue, TheNextFormIsWeighedByTheCombatPowerItAddsPerBall) {
  struct Case {
    const char* what;
    int index;
    fight::FighterLevels lv;
    BallPurchase best;
    int price;
    long long gain;
  } cases[] = {
      // 700 health and 30 damage in the base form; 1700 and 60 in the first: 5 x 1000 + 130 x 30.
      {"a fresh PELTA", 1, levels(1, 0, 0, 0, 0, 0), BallPurchase::Form, 500, 8900},
      // 11200 health, 2430 damage: form 3 (x4, +4000) to form 4 (x5, +7000).
      {"RUMBI at level 50", 3, levels(1, 50, 100, 50, 200, 3, 6, 6, 6), BallPurchase::Form, 13000,
       5 * 3000 + 130 * 2430},
      // 5700 and 150 as a fused base (x5, +5000); 10700 and 210 in KVX-1 (x7, +10000).
      {"a fused MORVEX", 7, levels(1, 0, 0, 0, 0, 1), BallPurchase::Form, 15000, 32800},
      // Skills add no combat power: with the forms at the top nothing is marked.
      {"PELTA at the top form", 1, levels(1, 10, 0, 0, 0, 8), BallPurchase::None, 0, 0},
      {"DR. VOLTIX at the top", 6, levels(1, 10, 0, 0, 0, 4), BallPurchase::None, 0, 0},
      // A locked page sells only the fighter; a fusion-only level 0 is never for sale.
      {"VESPO not bought", 5, levels(0, 0, 0, 0, 0, 0), BallPurchase::None, 0, 0},
      {"MORVEX not fused", 7, levels(0, 0, 0, 0, 0, 0), BallPurchase::None, 0, 0},
      {"MORVEX flagged but at 0", 7, levels(1, 0, 0, 0, 0, 0), BallPurchase::None, 0, 0},
      {"off the roster", 13, levels(1, 0, 0, 0, 0, 0), BallPurchase::None, 0, 0},
  };
  for (const Case& c : cases) {
    const shop::BallPurchaseValue v = shop::bestBallPurchase(c.index, c.lv);
    EXPECT_EQ(v.what, c.best) << c.what;
    EXPECT_EQ(v.price, c.price) << c.what;
    EXPECT_EQ(v.gain, c.gain) << c.what;
  }
  // The skills are weighed at their own prices, and add nothing by the fighter's rules.
  const auto skill2 = shop::ballPurchaseValue(1, levels(1, 0, 0, 0, 0, 0), BallPurchase::Skill2);
  EXPECT_EQ(skill2.what, BallPurchase::Skill2);
  EXPECT_EQ(skill2.price, 500);
  EXPECT_EQ(skill2.gain, 0);
}

TEST(ShopBestValue, ThePageMarksTheBestPurchaseAffordableOrNotAndFollowsIt) {
  ShopWorld w({{"CHARACTER_SELECT", 1}, {"TOTAL_BALL", 100}, {"ZUVO_KIVA_LEVEL", 7}});
  w.open();
  Upgrades_Shop& s = w.shop();
  EXPECT_EQ(s.best_Value_Slot, static_cast<int>(BallPurchase::Form));
  EXPECT_TRUE(s.best_Value_Badge[3]->activeInHierarchy()) << "marked though 100 balls fall short";
  EXPECT_FALSE(w.usable("Kiva_Level"));
  for (std::size_t i = 0; i < 3; ++i) EXPECT_FALSE(s.best_Value_Badge[i]->activeSelf());

  // Bought up to the top form, the page has nothing left that adds combat power.
  w.store().setInt("TOTAL_BALL", 35000);
  ASSERT_TRUE(w.click("Open_Upgrades_Character"));
  ASSERT_TRUE(w.click("Kiva_Level"));
  EXPECT_EQ(w.store().getInt("ZUVO_KIVA_LEVEL"), 8);
  EXPECT_EQ(s.best_Value_Slot, -1);
  EXPECT_FALSE(s.best_Value_Badge[3]->activeSelf());

  // A locked fighter's page shows none; another fighter's page shows its own.
  w.click("Add_Black_Zuv_Abbility");
  EXPECT_EQ(s.best_Value_Slot, -1);
  EXPECT_FALSE(s.best_Value_Badge[3]->activeInHierarchy());
  w.click("Add_Kestal_Abbility");
  EXPECT_EQ(s.best_Value_Slot, static_cast<int>(BallPurchase::Form));
  EXPECT_TRUE(s.best_Value_Badge[3]->activeInHierarchy());
}

}  // namespace
}  // namespace sky
