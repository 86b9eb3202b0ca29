// The story level select: which levels can be pressed, which page opens, the page arrows, and
// the way from a level button into the fight.
#include <gtest/gtest.h>

#include "MenuTestSupport.hpp"
#include "game/art/LevelArt.hpp"
#include "game/core/CrossScene.hpp"
#include "game/core/LevelController.hpp"

namespace sky {
namespace {

using test::SceneHarness;
using test::shownButtons;

// The level buttons on screen, by level, with whether each can be pressed.
std::map<int, bool> shownLevels(SceneHarness& h) {
  std::map<int, bool> out;
  // A level button is named with the 14 characters of OnClickButton# and then its number, so
  // substr(14) turns OnClickButton#21 into 21, and other buttons such as the arrows are passed
  // over. The map sorts by level, so begin() is the lowest one shown.
  for (const auto& [name, usable] : shownButtons(h))
    if (name.rfind("OnClickButton#", 0) == 0) out[std::stoi(name.substr(14))] = usable;
  return out;
}

TEST(LevelSelect, OpensOnTheFrontiersPageWithOnlyReachedLevelsPressable) {
  struct Case {
    // A page shows 20 levels, starting at (frontier - 1) / 20 * 20 + 1: 160 gives 141 and 161
    // gives 161. Values outside 1 to 200 fall to the nearest end, so 5000 opens 181 to 200 and -5
    // opens 1 to 20.
    int frontier, firstShown, lastShown;
  } cases[] = {
      {1, 1, 20},      {20, 1, 20},      {21, 21, 40},    {41, 41, 60},
      {160, 141, 160}, {161, 161, 180},  {180, 161, 180}, {181, 181, 200},
      {200, 181, 200}, {5000, 181, 200}, {0, 1, 20},      {-5, 1, 20},
  };
  for (const auto& c : cases) {
    SceneHarness h;
    test::returningPlayer(h.store());
    h.store().setInt("LEVELS", c.frontier);
    h.start("Level");
    ASSERT_EQ(h.run("wait 1"), 0) << h.err();
    const auto levels = shownLevels(h);
    // This has to stop the test on a wrong count, since begin() of an empty map must not be read.
    ASSERT_EQ(levels.size(), static_cast<std::size_t>(c.lastShown - c.firstShown + 1))
        << "LEVELS=" << c.frontier << ": exactly one page is on";
    EXPECT_EQ(levels.begin()->first, c.firstShown) << "LEVELS=" << c.frontier;
    // The stored value is compared as it is, so at 0 or -5 no level can be pressed and at 5000 the
    // whole page can.
    for (const auto& [level, usable] : levels)
      EXPECT_EQ(usable, level <= c.frontier) << "LEVELS=" << c.frontier << " level " << level;
  }
}

TEST(LevelSelect, LockedButtonsHideTheirNumberAndShowThePadlock) {
  SceneHarness h;
  test::returningPlayer(h.store());
  h.store().setInt("LEVELS", 3);
  h.start("Level");
  for (int level : {3, 4}) {
    GameObject* button = test::objectNamed(h, "Level_" + std::to_string(level));
    ASSERT_NE(button, nullptr);
    const bool open = level <= 3;
    EXPECT_EQ(button->get<Image>()->sprite, open ? kLevelTileOpen : kLevelTileLocked);
    EXPECT_EQ(button->findChild("Level_Text")->activeSelf(), open) << level;
    EXPECT_EQ(button->findChild("Lock")->activeSelf(), !open) << level;
  }
}

// Won levels carry a tick, the level to play next glows, and a locked one names the win that
// opens it.
TEST(LevelSelect, MarksClearedLevelsTheFrontierAndWhatUnlocksALockedOne) {
  SceneHarness h;
  test::returningPlayer(h.store());
  h.store().setInt("LEVELS", 5);
  h.start("Level");
  ASSERT_EQ(h.run("wait 1"), 0) << h.err();
  struct Case {
    int level;
    bool cleared, frontier, locked;
  } cases[] = {{1, true, false, false},
               {4, true, false, false},
               {5, false, true, false},
               {6, false, false, true},
               {20, false, false, true}};
  for (const Case& c : cases) {
    GameObject* button = test::objectNamed(h, "Level_" + std::to_string(c.level));
    ASSERT_NE(button, nullptr) << c.level;
    EXPECT_EQ(button->findChild("Cleared")->activeInHierarchy(), c.cleared) << c.level;
    GameObject* glow = test::objectNamed(h, "Frontier_" + std::to_string(c.level));
    ASSERT_NE(glow, nullptr) << c.level;
    EXPECT_EQ(glow->activeInHierarchy(), c.frontier) << c.level;
    GameObject* lock = button->findChild("Lock");
    EXPECT_EQ(lock->activeInHierarchy(), c.locked) << c.level;
    if (c.locked) {
      GameObject* hint = lock->findChild("Hint");
      ASSERT_NE(hint, nullptr);
      EXPECT_EQ(hint->findChild("Hint_Text")->get<Text>()->text + " " +
                    hint->findChild("Hint_Text_2")->get<Text>()->text,
                "Beat level " + std::to_string(c.level - 1) + " first");
    }
  }
}

TEST(LevelSelect, PageArrowsWalkThroughAllNinePages) {
  SceneHarness h;
  test::returningPlayer(h.store());
  // Pages 1 to 8 hold levels 1 to 160. Page 9 holds the last 40 in two blocks, 161 to 180 and 181
  // to 200, with arrows of its own to switch between them.
  h.store().setInt("LEVELS", 200);
  h.start("Level");
  ASSERT_EQ(h.run("wait 1"), 0) << h.err();
  // The last page opens on the frontier's block of 20; its back arrow shows the block before.
  EXPECT_EQ(shownLevels(h).begin()->first, 181);
  EXPECT_EQ(shownButtons(h).count("Next_Canvas_Level_9"), 0u);
  ASSERT_EQ(h.run("click Show_Last_Page_Less"), 0) << h.err();
  EXPECT_EQ(shownLevels(h).begin()->first, 161);
  EXPECT_EQ(shownLevels(h).size(), 20u);
  // From the last page back to the first...
  for (int page = 9; page >= 2; --page) {
    const auto buttons = shownButtons(h);
    EXPECT_EQ(buttons.count("Next_Canvas_Level_" + std::to_string(page)), page < 9 ? 1u : 0u);
    EXPECT_EQ(buttons.count("Back_Canvas_Level_" + std::to_string(page)), 1u);
    ASSERT_EQ(h.run("click Back_Canvas_Level_" + std::to_string(page)), 0) << h.err();
    const auto levels = shownLevels(h);
    ASSERT_EQ(levels.size(), 20u) << "page " << page - 1;
    // Back from a page lands one lower, hence page - 2: from 9 the first level is 7 * 20 + 1 =
    // 141, from 2 it is 1.
    EXPECT_EQ(levels.begin()->first, (page - 2) * 20 + 1);
  }
  EXPECT_EQ(shownButtons(h).count("Back_Canvas_Level_1"), 0u) << "the first page has no back arrow";
  EXPECT_EQ(shownButtons(h).count("Next_Canvas_Level_1"), 1u);
  // ...and forward again to the last.
  for (int page = 1; page <= 8; ++page) {
    ASSERT_EQ(h.run("click Next_Canvas_Level_" + std::to_string(page)), 0) << h.err();
    const auto levels = shownLevels(h);
    EXPECT_EQ(levels.begin()->first, page * 20 + 1);
    EXPECT_EQ(levels.size(), 20u) << "page " << page + 1;
  }
  EXPECT_EQ(shownLevels(h).begin()->first, 161) << "the last page is entered at its first block";
  ASSERT_EQ(h.run("click Show_Last_Page_More"), 0) << h.err();
  EXPECT_EQ(shownLevels(h).begin()->first, 181);
  EXPECT_EQ(shownLevels(h).size(), 20u);
}

TEST(LevelSelect, ALevelButtonShowsTheOverlayAndLoadsTheStoryFight) {
  SceneHarness h;
  test::returningPlayer(h.store());
  h.store().setInt("LEVELS", 5);
  h.start("Menu");
  ASSERT_EQ(h.run("click Load_Level_Game\nwait 1\nexpect-scene Level"), 0) << h.err();
  EXPECT_EQ(crossScene(h.engine()).number_Fly_Or_Nomar_Or_BossTown, 2);

  // A locked level does nothing at all.
  ASSERT_TRUE(test::press(h, "OnClickButton#6"));
  ASSERT_EQ(h.run("wait 2\nexpect-scene Level"), 0) << h.err();
  EXPECT_EQ(crossScene(h.engine()).this_Level, 0);
  EXPECT_FALSE(test::shown(h, "Loading_Overlay"));

  ASSERT_TRUE(test::press(h, "OnClickButton#3"));
  EXPECT_EQ(crossScene(h.engine()).this_Level, 3);
  EXPECT_TRUE(test::shown(h, "Loading_Overlay"));
  ASSERT_EQ(h.run("wait 2\nexpect-scene Play"), 0) << h.err();
  EXPECT_EQ(crossScene(h.engine()).number_Fly_Or_Nomar_Or_BossTown, 2);
}

TEST(LevelSelect, ReplayReloadsTheFightAndKeepsModeAndLevel) {
  SceneHarness h;
  test::returningPlayer(h.store());
  h.store().setInt("LEVELS", 12);
  h.start("Menu");
  ASSERT_EQ(h.run("click Load_Level_Game\nwait 1"), 0) << h.err();
  ASSERT_TRUE(test::press(h, "OnClickButton#12"));
  ASSERT_EQ(h.run("wait 2\nexpect-scene Play"), 0) << h.err();
  // The first object the scene built (the advert facade before it is kept across loads).
  auto firstOfScene = [&h] {
    for (const auto& o : h.engine().objects())
      if (!o->persistent()) return o->id();
    return std::uint64_t{0};
  };
  const auto before = firstOfScene();
  // Restart from the pause screen, which leaves game time stopped.
  ASSERT_EQ(h.run("wait 200\nclick PauseGame\nwait 1"), 0) << h.err();
  ASSERT_EQ(h.engine().time().timeScale, 0.f);
  ASSERT_EQ(h.run("click PlayAgain\nwait 1\nexpect-scene Play"), 0) << h.err();
  EXPECT_NE(firstOfScene(), before) << "the scene was built anew";
  EXPECT_EQ(h.engine().time().timeScale, 1.f);
  EXPECT_EQ(crossScene(h.engine()).number_Fly_Or_Nomar_Or_BossTown, 2);
  EXPECT_EQ(crossScene(h.engine()).this_Level, 12);
}

}  // namespace
}  // namespace sky
