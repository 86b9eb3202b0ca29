// The shop as a screen: every panel's buttons are thumb-sized, the panels switch as their tabs
// say, and what is bought survives the game being closed and started again.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/store/SqliteStore.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/scenes/Scenes.hpp"
#include "shop_support.hpp"
#include "support/TempDir.hpp"

namespace sky {
namespace {

using test::ShopWorld;
using test::text;

TEST(ShopScreen, EveryPanelShowsOnlyItselfAndThumbSizedButtons) {
  struct Case {
    const char* open;
    const char* shown;
  } cases[] = {{"Open_Upgrades_Character", "Fighter_Page"},
               {"Open_Fusion", "Fusion_Panel"},
               {"Open_Shop_Game", "Currency_Panel"},
               {"Open_Play_Game", "Play_Panel"},
               {"Open_Video_Ads_Notice", "Video_Notice"}};
  ShopWorld w({{"CHARACTER_SELECT", 1}});
  w.open();
  for (const auto& c : cases) {
    ASSERT_EQ(w.run(std::string("click ") + c.open + "\nwait 1"), 0) << w.err();
    for (const auto& other : cases)
      EXPECT_EQ(test::shown(w, other.shown), other.shown == c.shown) << c.open;
    for (const auto& nb : w.engine().ui().buttons()) {
      const Rect r = nb.button->gameObject().get<UiRect>()->screenRect();
      EXPECT_TRUE(r.w >= 90 && r.h >= 90) << c.open << ": " << nb.name << " is too small";
    }
  }
  // The fighter page's tabs.
  ASSERT_EQ(w.run("click Open_Upgrades_Character\nclick Add_Skill_Object\nwait 1"), 0);
  EXPECT_TRUE(test::shown(w, "Skills_Tab"));
  EXPECT_FALSE(test::shown(w, "Stats_Tab"));
  EXPECT_FALSE(w.usable("Add_Skill_Object"));
  ASSERT_EQ(w.run("click Add_Stats_Object\nwait 1"), 0);
  EXPECT_TRUE(test::shown(w, "Stats_Tab"));
  EXPECT_FALSE(test::shown(w, "Skills_Tab"));
  // A press anywhere on the shop never reaches the menu below it.
  UiSystem& ui = w.engine().ui();
  Button* card = ui.findButton("Load_Level_Game");
  ASSERT_NE(card, nullptr);
  const Rect under = card->gameObject().get<UiRect>()->screenRect();
  EXPECT_NE(ui.hitTest(under.centre()), card);
  EXPECT_NE(ui.hitTest({under.x + 4, under.y + 4}), card);
  // Closing hides the whole shop; the menu is below it.
  ASSERT_EQ(w.run("click Close_Shop\nwait 1"), 0);
  EXPECT_FALSE(test::shown(w, "Shop_Panel"));
  EXPECT_EQ(ui.hitTest(under.centre()), card);
}

// The shown texts of the shop with their screen boxes.
struct ShownText {
  const GameObject* object;
  const Text* text;
  Rect box;
};
std::vector<ShownText> shownTexts(Engine& e) {
  std::vector<ShownText> out;
  for (const auto& o : e.objects()) {
    const Text* t = o->get<Text>();
    const UiRect* r = o->get<UiRect>();
    if (!t || !r || t->text.empty() || !o->activeInHierarchy() || o->destroyed()) continue;
    for (const GameObject* up = o->parent(); up; up = up->parent())
      if (up->name == "Shop_Panel") {
        out.push_back({o.get(), t, r->screenRect()});
        break;
      }
  }
  return out;
}
bool overlaps(Rect a, Rect b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Texts shrink to their box's width when they must; these keep the boxes themselves honest: tall
// enough for their letters, inside the box they stand in, and clear of their neighbours.
TEST(ShopScreen, TextsStayInsideTheirBoxesAndClearOfEachOther) {
  ShopWorld w({{"CHARACTER_SELECT", 5},
               {"TOTAL_BALL", 12345678},
               {"TOTAL_POINT", 9999999},
               {"TOTAL_DP", 1234567},
               {"LEVELS", 200}});
  w.open();
  const char* panels[] = {"Open_Upgrades_Character", "Add_Skill_Object", "Open_Fusion",
                          "Open_Shop_Game",          "Open_Play_Game",   "Open_Video_Ads_Notice"};
  for (const char* p : panels) {
    ASSERT_EQ(w.run(std::string("click ") + p + "\nwait 1"), 0) << w.err();
    if (std::string(p) == "Open_Shop_Game") {
      w.shop().Buy_20_Points();  // notices on top of each other must not overlap
      w.shop().Buy_20_Points();
      w.shop().Trans_500_Duel();
      w.run("wait 10");
    }
    const auto texts = shownTexts(w.engine());
    for (const ShownText& a : texts) {
      if (a.object->parent() == nullptr) continue;
      const std::string what = std::string(p) + ": " + a.object->name + " '" + a.text->text + "'";
      EXPECT_GE(a.box.h, a.text->size) << what << " is shorter than its letters";
      const UiRect* outer = a.object->parent()->get<UiRect>();
      if (outer) {
        const Rect o = outer->screenRect();
        EXPECT_TRUE(a.box.x >= o.x - 0.5f && a.box.y >= o.y - 0.5f &&
                    a.box.x + a.box.w <= o.x + o.w + 0.5f && a.box.y + a.box.h <= o.y + o.h + 0.5f)
            << what << " leaves " << a.object->parent()->name;
      }
      for (const ShownText& b : texts) {
        if (a.object->parent() != b.object->parent() || a.object >= b.object) continue;
        EXPECT_FALSE(overlaps(a.box, b.box))
            << what << " overlaps " << b.object->name << " '" << b.text->text << "'";
      }
    }
  }
}

// One run of the game on a progress file: opened, the menu built, closed at the end.
struct Session {
  explicit Session(const std::string& path) {
    store = SqliteStore::open(path, notice);
    engine = std::make_unique<Engine>(EngineConfig{12345, store.get(), SKY_ASSET_DIR});
    registerGameScenes(*engine);
    engine->switchSceneNow("Menu");
    engine->frame();
  }
  Upgrades_Shop& shop() {
    for (const auto& o : engine->objects())
      if (auto* s = o->get<Upgrades_Shop>()) return *s;
    throw std::runtime_error("no shop");
  }
  void click(const std::string& name) {
    ASSERT_TRUE(engine->ui().click(name)) << name;
    engine->frame();
  }
  std::string notice;
  std::unique_ptr<SqliteStore> store;
  std::unique_ptr<Engine> engine;
};

TEST(ShopScreen, PurchasesAndLadderCountersSurviveARestart) {
  test::TempDir dir;
  const std::string path = dir / "progress.db";
  {
    Session s(path);
    ASSERT_TRUE(s.store);
    s.store->setString("pp", "accept");
    s.store->setInt("TOTAL_BALL", 1000);
    s.click("Open_Shop");
    s.click("Health");
    s.click("Kiva_Level");
    s.engine->sendMessage(s.shop().gameObject(), "Video_Ads_Rewards_3x");
    s.engine->sendMessage(s.shop().gameObject(), "Video_Ads_Rewards_3x");
  }  // closed without any further save
  Session s(path);
  s.click("Open_Shop");
  Upgrades_Shop& shop = s.shop();
  EXPECT_EQ(shop.current_Health_Level, 5);
  EXPECT_EQ(shop.current_Kiva_Level, 1);
  EXPECT_EQ(text(shop.increase_Ability_Text[3]), "ANGRY FORM");
  EXPECT_EQ(shop.total_Ball_Value, 500);
  EXPECT_EQ(shop.total_Point_Value, 0);
  EXPECT_EQ(text(shop.watch3xText), "Watch Ads 1 x");
  s.engine->sendMessage(shop.gameObject(), "Video_Ads_Rewards_3x");
  EXPECT_EQ(s.store->getInt("TOTAL_BALL"), 1400);
  EXPECT_EQ(s.store->getInt("WyrmWatch3xAdsVal"), 3);
}

}  // namespace
}  // namespace sky
