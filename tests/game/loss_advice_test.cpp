// The loss screen: how much the boss had left, what one blow does to it, the purchase that
// helps most now, and the button that leads to that page of the shop.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Engine.hpp"
#include "engine/platform/sdl/Offscreen.hpp"
#include "engine/resources/Catalogue.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/Widgets.hpp"
#include "fight_world.hpp"
#include "game/core/CrossScene.hpp"
#include "game/scenes/LossAdvice.hpp"
#include "game/settings/GameSettings.hpp"
#include "game/settings/Languages.hpp"
#include "game/shop/ShopTables.hpp"
#include "game/shop/Upgrades_Shop.hpp"
#include "game/ui/Words.hpp"
#include "support/TextBoxes.hpp"

namespace sky {
namespace {

using test::FightWorld;
using test::screenWithFonts;

TEST(LossAdvice, BossHealthLeftIsRoundedButNeverFullOrEmptyWhileHurtAndAlive) {
  struct Case {
    long long left, full;
    int percent;
  } cases[] = {
      {149090, 150000, 99},  // 99.39 %: the line read "100%" before
      {149999, 150000, 99},
      {995, 1000, 99},        // 99.5 % rounds to 100: held at 99
      {150000, 150000, 100},  // never touched: all of it is left
      {75000, 150000, 50},
      {600, 1000, 60},
      {594, 1000, 59},
      {5, 1000, 1},
      {4, 1000, 1},
      {1, 150000, 1},  // alive: never 0 %
      {0, 1000, 0},
      {-20, 1000, 0},
      {10, 0, 0},
      {2'000'000'000, 2'100'000'000, 95},  // no overflow near the stored limit
  };
  for (const Case& c : cases)
    EXPECT_EQ(bossHealthLeftPercent(c.left, c.full), c.percent) << c.left << " / " << c.full;
}

TEST(LossAdvice, TheShareOfOneBlowAndTheFormFactorRead) {
  EXPECT_EQ(hitShareText(30, 975), "3%");
  EXPECT_EQ(hitShareText(100, 100), "100%");
  EXPECT_EQ(hitShareText(30, 150000), "1/5000");
  EXPECT_EQ(hitShareText(70, 150000), "1/2143");
  EXPECT_EQ(hitShareText(0, 150000), "");
  EXPECT_EQ(hitShareText(30, 0), "");
  EXPECT_EQ(factorText(2, 1), "x2");
  EXPECT_EQ(factorText(3, 2), "x1.5");
  EXPECT_EQ(factorText(10, 8), "x1.25");
}

// The purchase advised, by what the fighter holds: the next form first when the balls reach it,
// then the points, then what the next form still needs, then the skills once every form is
// bought.
TEST(LossAdvice, AdvisesThePurchaseThatHelpsMostNow) {
  struct Case {
    const char* what;
    int fighter, form, balls, points, skill2;
    std::string line1, line2;
    int page;
  } cases[] = {
      {"a newcomer who can buy the first form", 1, 0, 700, 3, 0,
       "Buy the next form, ANGRY FORM: damage x2,", "for 500 balls. Transform in the fight!", 1},
      {"the form before the points", 2, 0, 500, 40, 0, "Buy the next form, ANGRY FORM: damage x2,",
       "for 500 balls. Transform in the fight!", 2},
      {"points while the form is out of reach", 1, 1, 3900, 25, 0,
       "Spend your 25 points on damage:", "5 points buy +10 damage.", 1},
      {"what the next form still needs", 1, 1, 3900, 4, 0,
       "Next form SUPER FORM: damage x1.5, 4000 balls;", "You have 3900: replay a lower level.", 1},
      {"a bought fighter's own ladder", 5, 1, 9000, 0, 0, "Buy the next form, KVX-1: damage x1.5,",
       "for 8000 balls. Transform in the fight!", 5},
      {"every form bought: the cheapest skill", 1, 8, 2500, 0, 0,
       "Every form is yours. Upgrade skill 2:", "a shorter cool-down for 500 balls.", 1},
      {"every form and nothing to spend", 1, 8, 100, 0, 6,
       "Every form is yours: fighter levels add damage,", "replay earlier levels for EXP.", 0},
  };
  auto screen = screenWithFonts();
  ASSERT_TRUE(screen && screen->hasFonts());
  test::TextBoxes fonts(*screen);
  std::vector<LossAdvice> advised;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MemoryStore store;
    store.setInt("TOTAL_BALL", c.balls);
    store.setInt("TOTAL_POINT", c.points);
    store.setInt(*keys::fighter(c.fighter, keys::FighterKey::KIVA_LEVEL), c.form);
    store.setInt(*keys::fighter(c.fighter, keys::FighterKey::SKILL_1), 6);
    store.setInt(*keys::fighter(c.fighter, keys::FighterKey::SKILL_2), c.skill2);
    store.setInt(*keys::fighter(c.fighter, keys::FighterKey::SKILL_3), 6);
    LossFacts facts;
    facts.fighter = c.fighter;
    facts.hitDamage = 150;
    facts.bossHealth = 30000, facts.bossHealthLeft = 20000;
    facts.level = 12, facts.story = true;
    const LossAdvice a = adviseAfterLoss(store, facts);
    EXPECT_EQ(a.lines[0], "Each hit takes 1/200 of the boss's health.");
    EXPECT_EQ(a.lines[1], c.line1);
    EXPECT_EQ(a.lines[2], c.line2);
    EXPECT_EQ(a.shopPage, c.page);
    // Every line fits the tip box: 722 px at 22 px.
    for (const std::string& line : a.lines) EXPECT_LE(fonts.width(line, 22), 722.f) << line;
    advised.push_back(a);
  }
  // The shop's names of the forms stay as the shop shows them, in every language.
  std::set<std::string> formNames;
  for (int f = 1; f <= 12; ++f)
    for (const shop::FormRow& row : shop::formLadderOf(f)) formNames.insert(row.name);
  // Every way the advice can read is in every language's catalogue, and fits there too.
  for (const LanguageRow& row : kLanguages) {
    if (row.language == Language::English) continue;
    SCOPED_TRACE(std::string(row.code));
    GameSettings::change([&row](Settings& s) { s.language = row.language; });
    FightWorld w;
    keepLanguage(w.engine());
    const UiSystem& ui = w.engine().ui();
    ASSERT_NE(ui.catalogue(), nullptr);
    for (const LossAdvice& a : advised)
      for (std::size_t i = 0; i < a.lines.size(); ++i) {
        if (a.lines[i].empty()) continue;
        ASSERT_FALSE(a.formats[i].empty()) << a.lines[i];
        EXPECT_TRUE(ui.translated(a.formats[i])) << a.formats[i];
        std::vector<std::string> shown;
        for (const std::string& v : a.values[i]) {
          std::vector<std::string> parts;
          const bool words =
              ui.formOf(v, parts).find_first_of(
                  "abcdefghijklmnopqrstuvwyzABCDEFGHIJKLMNOPQRSTUVWXYZ") != std::string::npos;
          EXPECT_TRUE(!words || formNames.count(v) || ui.translated(v)) << v;
          shown.push_back(ui.translate(v));
        }
        const std::string line = fillFormat(ui.translate(a.formats[i]), shown);
        EXPECT_LE(fonts.width(line, 22), 722.f) << line;
      }
  }
  GameSettings::reset();
}

// The loss screen's numbers and lines fit the panel they stand on, for the largest boss of the
// ladder too.
TEST(LossAdvice, TheDefeatLinesFitThePanel) {
  FightWorld w;
  w.store().setInt("LEVELS", 200);
  w.story(200);
  GameController& gc = w.gc();
  ASSERT_NE(gc.boss_Con, nullptr);
  gc.boss_Con->current_Heath_Boss = gc.boss_Con->start_heath_Boss - 1;
  w.report(false);
  ASSERT_TRUE(w.shown("Game_Over_Canvas"));
  EXPECT_EQ(gc.boss_Health_Left_Text->text, "Boss health left: 99%");
  // Measured with the game's fonts: nothing leaves its box or meets another line, and none of
  // these is squeezed by the canvas to fit.
  auto screen = screenWithFonts();
  ASSERT_TRUE(screen && screen->hasFonts());
  test::TextBoxes boxes(*screen);
  boxes.leaveAlone({"UI_Canvas", "Hit_Popups"});  // the running fight's HUD under the panel
  std::string problems;
  for (const std::string& p : boxes.problems(w.engine())) problems += "\n  " + p;
  EXPECT_EQ(problems, "");
  const std::vector<const Text*> lines{gc.boss_Health_Left_Text, gc.boss_Health_Numbers_Text,
                                       gc.lost_Tip_Text, gc.lost_Tip_Text_2, gc.lost_Tip_Text_3};
  int measured = 0;
  for (const test::PlacedText& t : boxes.place(w.engine()))
    if (std::find(lines.begin(), lines.end(), t.object->get<Text>()) != lines.end()) {
      ++measured;
      EXPECT_EQ(t.fit, 1.f) << t.text;
    }
  EXPECT_EQ(measured, 5);
  EXPECT_EQ(gc.boss_Health_Numbers_Text->text, std::to_string(gc.boss_Con->start_heath_Boss - 1) +
                                                   " / " +
                                                   std::to_string(gc.boss_Con->start_heath_Boss));
}

// A newcomer with a few wins' balls loses, reads the advice and follows it to the shop page of
// the form it names, where the form can be bought.
TEST(LossAdviceScenario, ANewcomerFollowsTheAdviceToTheShopPageOfTheNextForm) {
  FightWorld w;
  w.store().setString("pp", "accept");
  w.store().setInt("CHARACTER_SELECT", 2);
  w.store().setInt("LEVELS", 6);
  w.store().setInt("TOTAL_BALL", 640);
  w.engine().switchSceneNow("Menu");
  ASSERT_EQ(w.run("wait 2\nclick Load_Level_Game\nwait 2\nexpect-scene Level\n"
                  "click OnClickButton#6\nwait 3\nexpect-scene Play\n"),
            0)
      << w.err();
  // The fighter stands still until the boss has beaten it.
  for (int i = 0; i < 200 && !w.shown("Game_Over_Canvas"); ++i) ASSERT_EQ(w.run("wait 60\n"), 0);
  ASSERT_TRUE(w.shown("Game_Over_Canvas"));
  GameController& gc = w.gc();
  const long long full = gc.boss_Con->start_heath_Boss;
  EXPECT_EQ(gc.boss_Health_Left_Text->text, "Boss health left: 100%") << "never touched";
  EXPECT_EQ(gc.lost_Tip_Text->text,
            "Each hit takes " + hitShareText(crossScene(w.engine()).current_Dame_Player, full) +
                " of the boss's health.");
  EXPECT_EQ(gc.lost_Tip_Text_2->text, "Buy the next form, ANGRY FORM: damage x2,");
  EXPECT_EQ(gc.lost_Tip_Text_3->text, "for 500 balls. Transform in the fight!");
  ASSERT_TRUE(w.shown("Open_Advised_Shop"));

  ASSERT_EQ(w.run("click Open_Advised_Shop\nwait 3\nexpect-scene Menu\n"), 0) << w.err();
  EXPECT_TRUE(w.shown("Shop_Panel"));
  EXPECT_TRUE(w.shown("Fighter_Page"));
  const Upgrades_Shop& shop = *w.engine().find("Upgrades_Shop")->get<Upgrades_Shop>();
  EXPECT_EQ(shop.number_Character, 2);
  ASSERT_NE(shop.upgrades_character_Button, nullptr);
  EXPECT_TRUE(shop.upgrades_character_Button->interactable) << "the advised form can be bought";
  EXPECT_EQ(crossScene(w.engine()).shop_Page_To_Open, 0) << "the request is used once";

  // Bought, it is what the next fight's transform button offers.
  ASSERT_EQ(w.run("click Kiva_Level\nwait 2\n"), 0) << w.err();
  EXPECT_EQ(w.store().getInt("KESTAL_KIVA_LEVEL"), 1);
  EXPECT_EQ(w.store().getInt("TOTAL_BALL"), 140);

  // The menu opened in any other way shows no shop.
  w.engine().switchSceneNow("Menu");
  ASSERT_EQ(w.run("wait 2\n"), 0);
  EXPECT_FALSE(w.shown("Shop_Panel"));
}

// With nothing left to buy there is no button to the shop.
TEST(LossAdviceScenario, NoShopButtonWhenNothingHelps) {
  FightWorld w;
  w.store().setInt("ZUVO_KIVA_LEVEL", 8);
  for (const char* k : {"ZUVO_SKILL_1", "ZUVO_SKILL_2", "ZUVO_SKILL_3"}) w.store().setInt(k, 6);
  w.store().setInt("TOTAL_POINT", 0);
  w.store().setInt("LEVELS", 3);
  w.story(3);
  w.report(false);
  ASSERT_TRUE(w.shown("Game_Over_Canvas"));
  EXPECT_FALSE(w.shown("Open_Advised_Shop"));
  EXPECT_EQ(w.gc().lossAdvice().shopPage, 0);
}

}  // namespace
}  // namespace sky
