// The main menu's ways out: every mode button reaches its screen, every screen leads home, the
// panels open and close, and the outside pages open the configured addresses.
#include <gtest/gtest.h>

#include "MenuTestSupport.hpp"
#include "game/core/CrossScene.hpp"
#include "game/core/LevelController.hpp"

namespace sky {
namespace {

using test::SceneHarness;
using test::shownButtons;

TEST(MenuFlow, EveryModeButtonLeadsToItsScreenAndBack) {
  struct Case {
    const char* button;
    const char* scene;
    int mode;  // arena mode afterwards; -1 = left as it was
  } cases[] = {
      {"Load_Level_Game", "Level", 2},
      {"Load_Boss_Challenger", "Level_Boss_Challenger", 1},
      {"Z_Menu_Planet_Exploy", "Z_Menu_Earn_Ball", -1},
  };
  for (const auto& c : cases) {
    SceneHarness h;
    crossScene(h.engine()).number_Fly_Or_Nomar_Or_BossTown = 7;
    test::returningPlayer(h.store());
    h.store().setString("pp", "accept");
    h.start("Menu");
    ASSERT_EQ(h.run(std::string("wait 1\nclick ") + c.button + "\nexpect-scene Menu\nwait 1\n" +
                    "expect-scene " + c.scene),
              0)
        << c.button << ": " << h.err();
    EXPECT_EQ(crossScene(h.engine()).number_Fly_Or_Nomar_Or_BossTown, c.mode < 0 ? 7 : c.mode)
        << c.button;
    // Home by its button, and again from a fresh visit by Escape.
    ASSERT_EQ(h.run("click ReturnHome\nwait 1\nexpect-scene Menu"), 0) << c.scene << h.err();
    ASSERT_EQ(h.run(std::string("click ") + c.button + "\nwait 1\nkey Escape down\nwait 1\n" +
                    "key Escape up\nwait 1\nexpect-scene Menu"),
              0)
        << c.scene << ": " << h.err();
  }
}

TEST(MenuFlow, EveryOtherScreenStandsAndLeadsHome) {
  for (const auto& name : gameSceneNames()) {
    if (name == "Menu") continue;
    SceneHarness h;
    test::returningPlayer(h.store());
    h.start(name);
    // With the clock stopped, the scene is started a second time; that start has to bring the
    // scale back to 1.
    h.engine().time().timeScale = 0;
    h.start(name);
    EXPECT_EQ(h.engine().time().timeScale, 1.f) << name << ": a paused game resumes";
    // The fights and the strike runs keep their way home on the pause screen.
    const bool fight = name == "Play" || name == "Play_PvB_Fly";
    if (fight) {
      ASSERT_EQ(h.run("wait 200\nclick PauseGame\nwait 1"), 0) << name << h.err();
    }
    if (name == "Z_Play_Planet" || name == "Z_Play_Boss") {
      ASSERT_EQ(h.run("wait 30\nclick Pause_Game\nwait 1"), 0) << name << h.err();
    }
    // Taken after the pause screen is up, since the map lists the buttons shown at this moment.
    // count asks only for presence, not whether a button can be pressed.
    const auto buttons = shownButtons(h);
    ASSERT_TRUE(buttons.count("ReturnHome")) << name;
    // The selection screens lead on by their level buttons, not by a replay.
    if (name != "Level" && name != "Level_Boss_Challenger" && name != "Z_Menu_Earn_Ball") {
      EXPECT_TRUE(buttons.count("PlayAgain")) << name;
    }
    ASSERT_EQ(h.run("wait 3\nclick ReturnHome\nwait 1\nexpect-scene Menu"), 0) << name << h.err();
    // The harness has lived through both starts and the way home, so an error logged in any of
    // these steps fails here.
    EXPECT_EQ(h.engine().log().errorCount(), 0) << name;
  }
}

TEST(MenuFlow, AStrikeChallengeLoadsThePlanetRunBehindTheOverlay) {
  SceneHarness h;
  test::returningPlayer(h.store());
  h.start("Z_Menu_Earn_Ball");
  ASSERT_EQ(h.run("wait 1\nclick Enter_Planet_1"), 0) << h.err();
  // Asked before any wait: the overlay is up right after the click, while the planet run arrives
  // within the two waits below.
  EXPECT_TRUE(test::shown(h, "Loading_Overlay"));
  ASSERT_EQ(h.run("wait 2\nexpect-scene Z_Play_Planet"), 0) << h.err();
}

TEST(MenuFlow, PanelsOpenAndCloseByButtonAndEscape) {
  SceneHarness h;
  test::returningPlayer(h.store());
  h.store().setString("pp", "accept");
  h.start("Menu");
  ASSERT_EQ(h.run("wait 1"), 0);
  struct Case {
    const char *open, *close, *layer;
  } cases[] = {{"Open_Help", "Close_Help", "Help_Panel"},
               {"Open_Shop", "Close_Shop", "Shop_Panel"},
               {"Open_Exchange", "Close_Exchange", "Exchange_Panel"},
               {"QuesPanelOnOff", "QuesPanelOnOff#2", "Quest_Panel"}};
  for (const auto& c : cases) {
    EXPECT_FALSE(test::shown(h, c.layer)) << c.layer;
    ASSERT_EQ(h.run(std::string("click ") + c.open), 0) << h.err();
    EXPECT_TRUE(test::shown(h, c.layer)) << c.layer;
    ASSERT_TRUE(test::press(h, c.close)) << c.close;
    EXPECT_FALSE(test::shown(h, c.layer)) << c.layer;
    ASSERT_EQ(
        h.run(std::string("click ") + c.open + "\nkey Escape down\nwait 1\nkey Escape up\nwait 1"),
        0);
    EXPECT_FALSE(test::shown(h, c.layer)) << c.layer << " closes on Escape";
  }
  // The help lists the controls.
  ASSERT_EQ(h.run("click Open_Help"), 0);
  // Visible texts are joined with a bar between them, so a wanted phrase cannot be matched across
  // two neighbouring objects.
  std::string all;
  const nlohmann::json dump = h.objects();
  for (const auto& o : dump["objects"])
    if (o.contains("text") && o["active"].get<bool>()) all += o["text"].get<std::string>() + "|";
  for (const char* want : {"Arrows / WASD", "Attack", "Dash", "Skills 1-3", "Guard", "Charge",
                           "Transform", "Special combo", "Fullscreen", "F11", "Game pad",
                           "Mouse & touch", "X  Y  RB", "Start", "Pause"})
    EXPECT_NE(all.find(want), std::string::npos) << want;
}

TEST(MenuFlow, OutsidePagesOpenTheConfiguredAddresses) {
  SceneHarness h;
  test::returningPlayer(h.store());
  h.start("Menu");
  ASSERT_EQ(h.run("click Google\nclick FaceBook"), 0) << h.err();
  // The list is in click order, and comparing it whole also rules out an extra page.
  EXPECT_EQ(h.opened, (std::vector<std::string>{"https://example.test/store",
                                                "https://example.test/social"}));
  EXPECT_EQ(h.run("expect-scene Menu"), 0);
}

}  // namespace
}  // namespace sky
