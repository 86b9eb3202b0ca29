// Every button a player can see is big enough for a thumb: at least 90 px each way in the
// 1280 x 768 layout (about 48 dp on a phone), on every screen and every panel of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuTestSupport.hpp"
#include "engine/core/Engine.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/Widgets.hpp"
#include "fight_world.hpp"

namespace sky {
namespace {

using test::FightWorld;

constexpr float kMinTarget = 90;

// The shown buttons smaller than a thumb, with their sizes, for the failure message.
std::vector<std::string> smallButtons(Engine& e) {
  std::vector<std::string> small;
  for (const auto& nb : e.ui().buttons()) {
    const auto* r = nb.button->gameObject().get<UiRect>();
    if (!r) continue;
    const Rect s = r->screenRect();
    if (s.w < kMinTarget || s.h < kMinTarget)
      small.push_back(nb.name + " " + std::to_string(static_cast<int>(s.w)) + "x" +
                      std::to_string(static_cast<int>(s.h)));
  }
  return small;
}

std::string joined(const std::vector<std::string>& v) {
  std::string s;
  for (const auto& x : v) s += "\n  " + x;
  return s;
}

void expectThumbSized(FightWorld& w, const std::string& where) {
  const auto small = smallButtons(w.engine());
  EXPECT_TRUE(small.empty()) << where << ":" << joined(small);
}

TEST(TouchTargets, MenuAndEachOfItsPanels) {
  for (const char* panel : {"", "Open_Shop", "QuesPanelOnOff", "Open_Exchange", "Open_Help"}) {
    FightWorld w;
    w.store().setString("pp", "accept");
    w.engine().switchSceneNow("Menu");
    ASSERT_EQ(w.run("wait 2\n"), 0) << w.err();
    if (*panel) {
      ASSERT_EQ(w.run(std::string("click ") + panel + "\nwait 2\n"), 0) << w.err();
    }
    expectThumbSized(w, std::string("Menu ") + panel);
  }
}

TEST(TouchTargets, EveryPageOfTheLevelSelect) {
  FightWorld w;
  w.store().setString("pp", "accept");
  w.store().setInt("LEVELS", 1);
  w.engine().switchSceneNow("Level");
  ASSERT_EQ(w.run("wait 2\n"), 0) << w.err();
  for (int page = 1; page <= 9; ++page) {
    expectThumbSized(w, "Level page " + std::to_string(page));
    if (page < 9) {
      ASSERT_EQ(w.run("click Next_Canvas_Level_" + std::to_string(page) + "\nwait 1\n"), 0)
          << w.err();
    }
  }
  // The last page holds two blocks of 20; the second is a press away.
  ASSERT_EQ(w.run("click Show_Last_Page_More\nwait 1\n"), 0) << w.err();
  expectThumbSized(w, "Level page 9, levels 181 - 200");
}

TEST(TouchTargets, TheFightItsPauseAndBothResultScreens) {
  {
    FightWorld w;
    w.story(1);
    ASSERT_EQ(w.run("wait 130\n"), 0) << w.err();
    expectThumbSized(w, "fight");
    ASSERT_EQ(w.run("click PauseGame\nwait 1\n"), 0) << w.err();
    expectThumbSized(w, "pause");
  }
  for (bool won : {true, false}) {
    FightWorld w;
    w.store().setInt("LEVELS", 2);
    w.story(2);
    w.gc().Win_Lose_Game_Panel_Fun(won);
    ASSERT_EQ(w.run("wait 125\n"), 0) << w.err();
    expectThumbSized(w, won ? "win screen" : "loss screen");
  }
}

TEST(TouchTargets, TheChallengeFightAndItsWinScreen) {
  FightWorld w;
  w.challenge(1, {1});
  ASSERT_EQ(w.run("wait 130\n"), 0) << w.err();
  expectThumbSized(w, "challenge fight");
  w.gc().Win_Lose_Game_Panel_Fun(true);
  ASSERT_EQ(w.run("wait 125\n"), 0) << w.err();
  ASSERT_TRUE(w.shown("Level_Complete_Canvas"));
  expectThumbSized(w, "challenge win screen");
  // A challenge is no story level: its win screen offers no NEXT LEVEL.
  EXPECT_EQ(w.engine().ui().findButton("Next_Level"), nullptr);
  EXPECT_EQ(w.gc().level_Cleared_Text->text, "Challenge cleared");
}

// The challenge screen still to come and the planet strike's screens, with their way home.
TEST(TouchTargets, TheComingSoonScreens) {
  for (const char* scene : {"Z_Menu_Earn_Ball", "Z_Play_Planet", "Z_Play_Boss"}) {
    FightWorld w;
    w.store().setString("pp", "accept");
    w.engine().switchSceneNow(scene);
    ASSERT_EQ(w.run("wait 3\n"), 0) << w.err();
    expectThumbSized(w, scene);
  }
}

}  // namespace
}  // namespace sky
