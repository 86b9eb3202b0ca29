// The words of every screen stay inside their boxes, at every text size: the level select's and
// the challenge screen's on every page the player can reach, and every other screen's; measured
// with the fonts the game draws with, placed as the canvas places them (support/TextBoxes.hpp).
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "EveryScreen.hpp"
#include "MenuTestSupport.hpp"
#include "engine/platform/sdl/Offscreen.hpp"
#include "fight_world.hpp"
#include "game/settings/GameSettings.hpp"
#include "support/TextBoxes.hpp"

namespace sky {
namespace {

using namespace test::screens;
using test::SceneHarness;
using test::screenWithFonts;

// The shown texts of that name.
std::vector<std::string> shownTexts(SceneHarness& h, const std::string& name) {
  std::vector<std::string> out;
  for (const auto& o : h.engine().objects())
    if (o->name == name && o->activeInHierarchy() && o->get<Text>())
      out.push_back(o->get<Text>()->text);
  return out;
}

// The check itself must see a fault when there is one.
TEST(TextBoxes, FindsTextsThatLeaveTheirFaceOrMeetAnother) {
  auto screen = screenWithFonts();
  ASSERT_TRUE(screen && screen->hasFonts());
  SceneHarness h;
  test::returningPlayer(h.store());
  h.store().setInt("LEVELS", 1);
  h.start("Level");
  ASSERT_EQ(h.run("wait 1"), 0) << h.err();
  test::TextBoxes boxes(*screen);
  ASSERT_EQ(joined(boxes.problems(h.engine())), "");

  GameObject* title = test::objectNamed(h, "Title");
  GameObject* number = test::objectNamed(h, "Level_Text");
  ASSERT_TRUE(title && number);
  // Far too long for its tile: shrunk to the text's rectangle, but that is wider than the face.
  number->get<UiRect>()->rect.x -= 60;
  number->get<UiRect>()->rect.w += 120;
  number->get<Text>()->text = "12345678";
  // The title moved down onto the range line under it.
  title->get<UiRect>()->rect.y += 70;
  const auto found = joined(boxes.problems(h.engine()));
  EXPECT_NE(found.find("'Level_Text' (\"12345678\") at"), std::string::npos) << found;
  EXPECT_NE(found.find("leaves the face of 'Level_1'"), std::string::npos) << found;
  EXPECT_NE(found.find("'Title' (\"STORY\") overlaps 'Range'"), std::string::npos) << found;
}

// The menu's words under an open panel are hidden by its frame and not reported; the panel's own
// words on top still are, and so are the menu's once nothing covers them.
TEST(TextBoxes, WhatALaterPanelHidesIsNoProblemButWhatLiesOnItIs) {
  auto screen = screenWithFonts();
  ASSERT_TRUE(screen && screen->hasFonts());
  SceneHarness h;
  test::returningPlayer(h.store());
  h.store().setString("pp", "accept");
  h.start("Menu");
  ASSERT_EQ(h.run("wait 2\nclick Open_Exchange\nwait 1"), 0) << h.err();
  test::TextBoxes boxes(*screen);
  ASSERT_EQ(joined(boxes.problems(h.engine())), "");

  const auto under = [&h](const std::string& name, const std::string& root) -> GameObject* {
    for (const auto& o : h.engine().objects())
      for (const GameObject* p = o->parent(); p && o->name == name; p = p->parent())
        if (p->name == root) return o.get();
    return nullptr;
  };
  GameObject* title = under("Title", "Exchange_Panel");
  GameObject* hint = under("Hint", "Exchange_Panel");
  ASSERT_TRUE(title && hint);
  // The panel's hint moved up onto its title: both on top, so they meet on screen.
  UiRect& moved = *hint->get<UiRect>();
  const float back = moved.rect.y;
  moved.rect.y += title->get<UiRect>()->screenRect().y - moved.screenRect().y;
  std::string found = joined(boxes.problems(h.engine()));
  EXPECT_NE(found.find("'Title' (\"EXCHANGE\") overlaps 'Hint'"), std::string::npos) << found;
  moved.rect.y = back;

  // Every panel of the layer made see-through: the menu's title shows through and meets the
  // panel's words.
  for (const auto& o : h.engine().objects())
    for (const GameObject* p = o.get(); p; p = p->parent())
      if (p->name == "Exchange_Panel" && o->get<Image>() && o->get<Image>()->sprite.empty()) {
        o->get<Image>()->color.a = 0.2f;
        break;
      }
  found = joined(boxes.problems(h.engine()));
  EXPECT_NE(found.find("'Title' (\"SKYCLASH\") overlaps"), std::string::npos) << found;
}

// Every screen of the level select, the way the player pages through it: its own page label,
// and no number, hint or label outside its box, with every level open and with some locked.
TEST(LevelSelectPictures, EveryScreenHasItsOwnPageLabelAndItsWordsFit) {
  auto screen = screenWithFonts();
  ASSERT_TRUE(screen && screen->hasFonts());
  constexpr int kScreens = 10;
  for (int frontier : {200, 150}) {
    SceneHarness h;
    test::returningPlayer(h.store());
    h.store().setInt("LEVELS", frontier);
    h.start("Level");
    ASSERT_EQ(h.run("wait 1"), 0) << h.err();
    // It opens on the frontier's screen; back to the first by the shown back arrow.
    for (int guard = 0; guard < 12 && shownTexts(h, "Range").front() != "Levels 1 - 20"; ++guard)
      for (const auto& [name, usable] : test::shownButtons(h))
        if (name.rfind("Back_Canvas_Level_", 0) == 0 || name == "Show_Last_Page_Less") {
          ASSERT_EQ(h.run("click " + name + "\nwait 2"), 0) << h.err();
          break;
        }
    std::vector<test::TextBoxes> windows;
    for (Window w : kWindows) windows.emplace_back(*screen, scaleOf(w));
    for (int n = 1; n <= kScreens; ++n) {
      SCOPED_TRACE("LEVELS=" + std::to_string(frontier) + ", screen " + std::to_string(n));
      if (n > 1) {
        const std::string next =
            n <= 9 ? "Next_Canvas_Level_" + std::to_string(n - 1) : "Show_Last_Page_More";
        ASSERT_EQ(h.run("click " + next + "\nwait 2"), 0) << h.err();
      }
      EXPECT_EQ(shownTexts(h, "Range"),
                std::vector<std::string>{"Levels " + std::to_string(n * 20 - 19) + " - " +
                                         std::to_string(n * 20)});
      EXPECT_EQ(shownTexts(h, "Page_Number"),
                std::vector<std::string>{"Page " + std::to_string(n) + " / 10"});
      for (std::size_t i = 0; i < windows.size(); ++i)
        EXPECT_EQ(joined(windows[i].problems(h.engine())), "") << sizeOf(kWindows[i]);
      // The numbers fit at their own size: none is squeezed by the canvas.
      for (auto& w : windows)
        for (const test::PlacedText& t : w.place(h.engine()))
          if (t.object->name == "Level_Text") {
            EXPECT_EQ(t.fit, 1.f) << t.text;
          }
    }
    // And back again from the last to the first, the labels counting down.
    for (int n = kScreens - 1; n >= 1; --n) {
      const std::string back =
          n == 9 ? "Show_Last_Page_Less" : "Back_Canvas_Level_" + std::to_string(n + 1);
      ASSERT_EQ(h.run("click " + back + "\nwait 2"), 0) << h.err();
      EXPECT_EQ(shownTexts(h, "Page_Number"),
                std::vector<std::string>{"Page " + std::to_string(n) + " / 10"});
    }
  }
}

// Every ladder and page of the challenge screen, with open, locked and played levels.
TEST(ChallengePictures, EveryLadderAndPageKeepsItsWordsInTheirBoxes) {
  auto screen = screenWithFonts();
  ASSERT_TRUE(screen && screen->hasFonts());
  SceneHarness h;
  test::returningPlayer(h.store());
  h.store().setInt("LEVELS", 120);
  h.store().setInt("BOSS_CHANLLENGER_1", 35);
  h.store().setInt("BOSS_CHANLLENGER_2", 4);
  h.start("Level_Boss_Challenger");
  ASSERT_EQ(h.run("wait 1"), 0) << h.err();
  std::vector<test::TextBoxes> windows;
  for (Window w : kWindows) windows.emplace_back(*screen, scaleOf(w));
  const int pages[] = {9, 2, 1, 1};
  for (int ladder = 1; ladder <= 4; ++ladder) {
    ASSERT_EQ(h.run("click Chose_1_Vs_" + std::to_string(ladder) + "_GameMore\nwait 2"), 0)
        << h.err();
    for (int page = 1; page <= pages[ladder - 1]; ++page) {
      if (page > 1) {
        ASSERT_EQ(h.run("click Next_Boss_Chanllenger\nwait 2"), 0) << h.err();
      }
      for (std::size_t i = 0; i < windows.size(); ++i)
        EXPECT_EQ(joined(windows[i].problems(h.engine())), "")
            << "ladder " << ladder << ", page " << page << ", " << sizeOf(kWindows[i]);
    }
  }
}

void everyScreenKeepsItsWordsInTheirBoxes(int textScale) {
  auto screen = screenWithFonts();
  ASSERT_TRUE(screen && screen->hasFonts());
  GameSettings::reset();
  GameSettings::change([textScale](Settings& s) { s.textScale = textScale; });
  for (const Screen& s : everyScreen()) {
    SCOPED_TRACE(s.name + " at " + std::to_string(textScale) + " %");
    test::FightWorld w;
    s.store(w.store());
    s.open(w);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(w.shown(s.shows)) << s.shows;
    keepScreenShot(*screen, w.engine(), s.name);
    for (Window win : kWindows) {
      test::TextBoxes boxes(*screen, scaleOf(win));
      // The running fight's HUD under the fight's panels has a check of its own.
      boxes.leaveAlone({"UI_Canvas", "Hit_Popups"});
      EXPECT_EQ(joined(boxes.problems(w.engine())), "") << s.name << ", " << sizeOf(win);
    }
  }
  GameSettings::reset();
}

TEST(ScreenPictures, EveryScreenKeepsItsWordsInTheirBoxes) {
  everyScreenKeepsItsWordsInTheirBoxes(100);
}

// The running fight's readouts (the bars' numbers, the power, CP, the boss's title and line-up)
// grow with the text size and meet nothing they do not meet at the usual size (the fight lays
// some words over pictures on purpose: the seconds over a cooling icon, the boss's title over
// its portrait), on the first level's numbers and on the ladder's top ones.
TEST(ScreenPictures, TheFightsReadoutsGrowIntoNoNewProblem) {
  auto screen = screenWithFonts();
  ASSERT_TRUE(screen && screen->hasFonts());
  for (bool top : {false, true}) {
    SCOPED_TRACE(top ? "the ladder's top" : "level 1");
    EXPECT_EQ(readoutsMeetNew(*screen, Language::English, 150, top, kWindows,
                              [](test::FightWorld& w) {
                                const Text* numbers =
                                    w.engine().find("Player_Health_Text")->get<Text>();
                                EXPECT_GT(numbers->size, 22) << "the readouts grew";
                              }),
              "");
  }
}

// The settings' largest text size, and one between: the words grow and still keep to their boxes.
TEST(ScreenPictures, EveryScreenKeepsItsWordsInTheirBoxesAtTheLargestTextSize) {
  everyScreenKeepsItsWordsInTheirBoxes(150);
}

TEST(ScreenPictures, EveryScreenKeepsItsWordsInTheirBoxesAtATextSizeBetween) {
  everyScreenKeepsItsWordsInTheirBoxes(130);
}

// Every shown text of a screen by where it sits (the path of objects down to it and its place
// among namesakes there): what it says and the size the canvas draws it at, its own less the
// shrink to its box's width.
struct Drawn {
  std::string text;
  float size = 0;
};
std::map<std::string, Drawn> drawnTexts(Engine& engine, test::TextBoxes& boxes) {
  std::map<std::string, Drawn> out;
  std::map<std::string, int> seen;
  for (const test::PlacedText& t : boxes.place(engine)) {
    std::string path;
    for (const GameObject* p = t.object; p; p = p->parent()) path = "/" + p->name + path;
    out[path + "#" + std::to_string(seen[path]++)] = {t.text, t.object->get<Text>()->size * t.fit};
  }
  return out;
}

// The text size is seen on every screen: at 150 % no text is drawn smaller than at 100 % (a
// text squeezed back by a box grown too narrow), and the words each kind of screen is read by
// are drawn at least a fifth larger.
TEST(ScreenPictures, TheWordsGrowWithTheTextSize) {
  auto screen = screenWithFonts();
  ASSERT_TRUE(screen && screen->hasFonts());
  // Screen, and the words on it that must grow (the end of their path).
  const std::map<std::string, std::vector<std::string>> mustGrow = {
      {"privacy notice", {"Privacy_Frame_Body/Line_1#0", "Privacy_Frame_Body/Line_3#0"}},
      {"main menu (fresh)",
       {"Load_Level_Game/Label#0", "Load_Level_Game/Line#0", "Open_Shop/Label#0",
        "Open_Exchange/Label#0", "Menu_Canvas/Subtitle#0"}},
      {"help, controls (fresh)", {"Help_Keyboard/Line_1/Action#0", "Help_Keyboard/Heading#0"}},
      {"quests, page 1 (fresh)", {"Quest_0/Info/Title#0", "Quest_0/Info/Description#0"}},
      {"exchange panel (fresh)", {"Balance/Caption#0", "Buy_10_Point/Label#0"}},
      {"shop, PELTA (built up)",
       {"Fighter_Figure/Name#0", "Fighter_Figure/Level#0", "Health_Row/Value#0"}},
      {"shop, Open_Shop_Game (fresh)", {"Exchange_Box_Body/Title#0"}},
      {"level select (fresh)", {"Level_Canvas/Page_1/Level_1/Level_Text#0"}},
      {"boss challenge (fresh)", {"Card_1/Level#0", "Card_1/Ball_Reward#0"}},
      {"strike menu (fresh)", {"Boss_Column/Head#0"}},
      {"story win (level 1)", {"Level_Cleared#0", "Balls_Label#0", "Next_Level/Label#0"}},
      {"story defeat (level 1)", {"Tip/Tip_Text#0", "Boss_Health_Left#0"}},
      {"pause (level 1)", {"Pause_Panel_Body/Resume/Label#0"}},
  };
  std::set<std::string> checked;
  for (const Screen& s : everyScreen()) {
    SCOPED_TRACE(s.name);
    std::map<int, std::map<std::string, Drawn>> at;
    for (int textScale : {100, 150}) {
      GameSettings::reset();
      GameSettings::change([textScale](Settings& x) { x.textScale = textScale; });
      test::FightWorld w;
      s.store(w.store());
      s.open(w);
      if (HasFatalFailure()) return;
      test::TextBoxes boxes(*screen);
      at[textScale] = drawnTexts(w.engine(), boxes);
    }
    for (const auto& [where, usual] : at[100]) {
      const auto large = at[150].find(where);
      if (large == at[150].end() || large->second.text != usual.text) continue;
      // Half a pixel is the rounding of a shrunk line.
      EXPECT_GE(large->second.size, usual.size - 0.5f) << where << " \"" << usual.text << "\"";
    }
    const auto grows = mustGrow.find(s.name);
    if (grows == mustGrow.end()) continue;
    for (const std::string& end : grows->second) {
      int found = 0;
      for (const auto& [where, usual] : at[100])
        if (where.size() >= end.size() &&
            where.compare(where.size() - end.size(), end.size(), end) == 0) {
          ++found;
          const auto large = at[150].find(where);
          ASSERT_NE(large, at[150].end()) << where;
          EXPECT_GE(large->second.size, usual.size * 1.2f)
              << where << " \"" << usual.text << "\": " << usual.size << " -> "
              << large->second.size;
        }
      EXPECT_EQ(found, 1) << end << ": the table names no shown text";
    }
    checked.insert(s.name);
  }
  for (const auto& [name, ends] : mustGrow) EXPECT_TRUE(checked.count(name)) << name;
  GameSettings::reset();
}

// A change of the text size shows at once on a screen already built, and going back gives the
// usual size's layout back exactly: the words, the boxes given more room and what stands in them.
TEST(ScreenPictures, ATextSizeChangedOnAScreenShowsAtOnceAndBackAgain) {
  GameSettings::reset();
  test::FightWorld w;
  menuThen(w, {});  // a first launch: the privacy notice is up
  if (HasFatalFailure()) return;
  ASSERT_TRUE(w.shown("Privacy_Frame"));
  const auto look = [&w](const std::string& name) {
    const GameObject* o = w.engine().find(name);
    const Rect r = o->get<UiRect>()->rect;
    const Text* t = o->get<Text>();
    return std::vector<float>{r.x, r.y, r.w, r.h, t ? t->size : 0};
  };
  const std::vector<std::string> parts = {"Privacy_Frame", "Line_1", "Accept", "Subtitle"};
  std::map<std::string, std::vector<float>> usual;
  for (const std::string& p : parts) usual[p] = look(p);
  GameSettings::change([](Settings& s) { s.textScale = 150; });
  ASSERT_EQ(w.run("wait 1"), 0) << w.err();
  EXPECT_GT(look("Privacy_Frame")[2], usual["Privacy_Frame"][2] + 100) << "the notice widened";
  EXPECT_GT(look("Line_1")[4], usual["Line_1"][4] * 1.4f) << "its line grew into the room";
  EXPECT_GT(look("Subtitle")[4], usual["Subtitle"][4]) << "the menu under it grew as well";
  // Part of the way at a size between.
  GameSettings::change([](Settings& s) { s.textScale = 120; });
  ASSERT_EQ(w.run("wait 1"), 0) << w.err();
  const float between = look("Privacy_Frame")[2];
  EXPECT_GT(between, usual["Privacy_Frame"][2]);
  EXPECT_LT(between, usual["Privacy_Frame"][2] + 400 * 0.5f);
  GameSettings::change([](Settings& s) { s.textScale = 100; });
  ASSERT_EQ(w.run("wait 1"), 0) << w.err();
  for (const std::string& p : parts) EXPECT_EQ(look(p), usual[p]) << p;
  GameSettings::reset();
}

}  // namespace
}  // namespace sky
