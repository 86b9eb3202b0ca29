// The level select's and the challenge screen's words stay inside their boxes on every page the
// player can reach: measured with the fonts the game draws with, placed as the canvas places
// them (support/TextBoxes.hpp).
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "MenuTestSupport.hpp"
#include "engine/platform/sdl/Offscreen.hpp"
#include "engine/render/Letterbox.hpp"
#include "engine/resources/Catalogue.hpp"
#include "fight_world.hpp"
#include "game/settings/GameSettings.hpp"
#include "game/settings/ProgressFiles.hpp"
#include "game/settings/SettingsPanel.hpp"
#include "game/shop/ShopTables.hpp"
#include "game/strike/Z_PlayerController.hpp"
#include "game/ui/Words.hpp"
#include "support/TempDir.hpp"
#include "support/TextBoxes.hpp"

namespace sky {
namespace {

using test::SceneHarness;
using test::screenWithFonts;

// The window sizes the words are measured for: the layout's own, a 4:3 window and a 16:9 one
// (both letterboxed), as the letterbox scales them.
struct Window {
  int w, h;
};
constexpr Window kWindows[] = {{1280, 768}, {1024, 768}, {1920, 1080}};
float scaleOf(Window w) {
  return fitLetterbox(static_cast<float>(w.w), static_cast<float>(w.h)).scale;
}
std::string sizeOf(Window w) {
  return std::to_string(w.w) + "x" + std::to_string(w.h);
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += "\n  " + l;
  return out;
}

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

// ---- Every other screen the player reaches outside the running fight ----

// What a screen is opened on: a first launch, or a player well into the game (every fighter
// bought and built up, the ladder done, the balances long).
void builtUp(MemoryStore& s) {
  s.setInt("TOTAL_BALL", 12345678);
  s.setInt("TOTAL_POINT", 9999999);
  s.setInt("TOTAL_DP", 1234567);
  s.setInt("LEVELS", 200);
  s.setInt("BOSS_CHANLLENGER_1", 91);
  for (int f = 1; f <= keys::kFighterCount; ++f) {
    using K = keys::FighterKey;
    for (auto [k, v] : {std::pair{K::UNLOCK, 1},
                        {K::LEVEL, 200},
                        {K::EXP, 987654},
                        {K::KIVA_LEVEL, 5},
                        {K::HEALTH, 45},
                        {K::MANA, 45},
                        {K::DAME, 45},
                        {K::SKILL_1, 5},
                        {K::SKILL_2, 4},
                        {K::SKILL_3, 3},
                        {K::COMBO, 1}})
      s.setInt(*keys::fighter(f, k), v);
  }
}

void returning(MemoryStore& s) {
  test::returningPlayer(s);
  s.setString("pp", "accept");
}

// Runs a script and presses the buttons whose names carry '#' ("press NAME" lines).
void steps(SceneHarness& h, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (line.rfind("press ", 0) == 0) {
      ASSERT_TRUE(test::press(h, line.substr(6))) << line;
      ASSERT_EQ(h.run("wait 2"), 0) << h.err();
    } else {
      ASSERT_EQ(h.run(line), 0) << line << ": " << h.err();
    }
  }
}

void menuThen(test::FightWorld& w, const std::vector<std::string>& lines) {
  w.engine().switchSceneNow("Menu");
  std::vector<std::string> all{"wait 2"};
  all.insert(all.end(), lines.begin(), lines.end());
  steps(w, all);
}

// Ends a strike run that earned `earned` balls and waits for its result screen.
void endStrikeRun(test::FightWorld& w, int earned) {
  w.engine().switchSceneNow("Z_Play_Planet");
  ASSERT_EQ(w.run("wait 2"), 0) << w.err();
  Z_PlayerController* z = nullptr;
  for (const auto& o : w.engine().objects())
    if (o->name == "Player" && !o->destroyed()) z = o->get<Z_PlayerController>();
  ASSERT_NE(z, nullptr);
  z->current_Ball = earned;
  z->bouns_Ball = earned / 4;
  z->is_GameOver = true;
  z->Win_Lose_Game_Panel_Fun(2);
  ASSERT_EQ(w.run("wait 130"), 0) << w.err();
  ASSERT_TRUE(w.shown("Game_Over_Canvas"));
}

struct Screen {
  std::string name;
  void (*store)(MemoryStore&);  // before the first scene
  std::function<void(test::FightWorld&)> open;
  std::string shows;  // what must be on screen once it is open: the check saw the screen
};

// The first settings page with each thing its note says of an export or an import, each
// brought about as a player would (a data folder with or without a file, a platform's download
// and chooser), and the two the game only says after a write that failed or an import that
// landed, told straight.
void progressNotes(std::vector<Screen>& out, void (*store)(MemoryStore&)) {
  static const test::TempDir folder;  // the data folder, with a file that is no progress
  folder.write(kImportFileName, R"({"LEVELS": 2.5})");
  static const test::TempDir empty;
  using Setup = std::function<void(ProgressFiles&)>;
  const Setup inFolder = [](ProgressFiles& f) { f.folder = folder.str(); };
  const Setup inEmpty = [](ProgressFiles& f) { f.folder = empty.str(); };
  const Setup nowhere = [](ProgressFiles& f) { f.folder = "/nonexistent/skyclash"; };
  const Setup none = [](ProgressFiles&) {};
  const Setup browser = [](ProgressFiles& f) {
    f.offerDownload = [](const std::string&, const std::string&) { return true; };
    f.askForUpload = [](std::function<void(std::optional<std::string>)> chosen) {
      chosen(std::string("{\"LEVELS\": "));
      return true;
    };
  };
  const Setup waiting = [](ProgressFiles& f) {
    f.askForUpload = [](std::function<void(std::optional<std::string>)>) { return true; };
  };
  const Setup cancelled = [](ProgressFiles& f) {
    f.askForUpload = [](std::function<void(std::optional<std::string>)> chosen) {
      chosen(std::nullopt);
      return true;
    };
  };
  struct Case {
    const char* name;
    Setup setup;
    const char* press;
  } cases[] = {
      {"exported", inFolder, "ExportProgress"},   {"downloaded", browser, "ExportProgress"},
      {"not written", nowhere, "ExportProgress"}, {"no folder", none, "ExportProgress"},
      {"no folder", none, "ImportProgress"},      {"no file", inEmpty, "ImportProgress"},
      {"refused", inFolder, "ImportProgress"},    {"chosen, refused", browser, "ImportProgress"},
      {"choosing", waiting, "ImportProgress"},    {"none chosen", cancelled, "ImportProgress"},
  };
  for (const Case& c : cases)
    out.push_back({std::string("settings, ") + c.press + ", " + c.name, store,
                   [c](test::FightWorld& w) {
                     c.setup(progressFiles(w.engine()));
                     menuThen(w, {"click OpenSettings\nwait 1",
                                  "click " + std::string(c.press) + "\nwait 1"});
                   },
                   "Settings_Page_1"});
  const ProgressTold told[] = {
      {false, "Nothing changed: your progress could not be written.", {}},
      {true, "Progress imported from {0}", {folder / kImportFileName}},
      {true, "Progress imported.", {}},
  };
  for (const ProgressTold& t : told)
    out.push_back({"settings, told: " + t.format, store,
                   [t](test::FightWorld& w) {
                     menuThen(w, {"click OpenSettings\nwait 1"});
                     for (const auto& o : w.engine().objects())
                       if (auto* p = o->get<SettingsPanel>(); p && !o->destroyed()) p->tell(t);
                   },
                   "Settings_Page_1"});
}

std::vector<Screen> everyScreen() {
  std::vector<Screen> out;
  const auto menu = [](std::vector<std::string> lines) {
    return [lines](test::FightWorld& w) { menuThen(w, lines); };
  };
  const auto fresh = [](MemoryStore&) {};
  const auto freshReturning = [](MemoryStore& s) { returning(s); };
  const auto late = [](MemoryStore& s) {
    returning(s);
    builtUp(s);
  };
  out.push_back({"privacy notice", fresh, menu({}), "Privacy_Frame"});
  for (auto [store, who] : {std::pair{+freshReturning, "fresh"}, {+late, "built up"}}) {
    const std::string w = std::string(" (") + who + ")";
    out.push_back({"main menu" + w, store, menu({}), "Menu_Canvas"});
    out.push_back(
        {"help, controls" + w, store, menu({"click Open_Help\nwait 1"}), "Help_Controls_Page"});
    out.push_back({"help, progress" + w, store,
                   menu({"click Open_Help\nwait 1\nclick Show_Progress\nwait 1"}),
                   "Help_Progress_Page"});
    out.push_back({"quests, page 1" + w, store, menu({"click QuesPanelOnOff\nwait 1"}), "Quest_0"});
    out.push_back({"quests, page 2" + w, store,
                   menu({"click QuesPanelOnOff\nwait 1", "press ShowQuestPage#1"}), "Quest_9"});
    out.push_back(
        {"exchange panel" + w, store, menu({"click Open_Exchange\nwait 1"}), "Exchange_Panel"});
    out.push_back(
        {"rating thanks" + w, store, menu({"click Like_30_Point\nwait 1"}), "Menu_Canvas"});
    for (int p = 0; p < SettingsPanel::kPages; ++p)
      out.push_back({"settings, page " + std::to_string(p + 1) + w, store,
                     menu({"click OpenSettings\nwait 1", "press ShowPage#" + std::to_string(p)}),
                     "Settings_Page_" + std::to_string(p + 1)});
    if (std::string(who) == "fresh") progressNotes(out, store);
    out.push_back(
        {"touch layout editor" + w, store,
         menu({"click OpenSettings\nwait 1", "press ShowPage#1", "click OpenLayoutEditor\nwait 1"}),
         "Layout_Editor"});
    for (auto [tab, panel] : {std::pair{"Open_Upgrades_Character", "Fighter_Page"},
                              {"Open_Fusion", "Fusion_Panel"},
                              {"Open_Shop_Game", "Currency_Panel"},
                              {"Open_Play_Game", "Play_Panel"},
                              {"Open_Video_Ads_Notice", "Video_Notice"}})
      out.push_back({std::string("shop, ") + tab + w, store,
                     menu({"click Open_Shop\nwait 1\nclick " + std::string(tab) + "\nwait 1"}),
                     panel});
    for (const shop::RosterRow& row : shop::kRoster) {
      out.push_back(
          {std::string("shop, ") + row.displayName + w, store,
           menu({"click Open_Shop\nwait 1\nclick " + std::string(row.pageOp) + "\nwait 1"}),
           "Fighter_Page"});
      out.push_back({std::string("shop, ") + row.displayName + " skills" + w, store,
                     menu({"click Open_Shop\nwait 1\nclick " + std::string(row.pageOp) +
                           "\nwait 1\nclick Add_Skill_Object\nwait 1"}),
                     "Skills_Tab"});
    }
    // The story's level select (on the frontier's screen) and the boss challenge's ladders.
    if (store != +late)  // the pages of a finished ladder: LevelPictures above
      out.push_back(
          {"level select" + w, store, menu({"click Load_Level_Game\nwait 2"}), "Page_Number"});
    // The first ladder's cards (every ladder and page: ChallengePictures above).
    out.push_back(
        {"boss challenge" + w, store, menu({"click Load_Boss_Challenger\nwait 2"}), "Level"});
    out.push_back({"strike menu" + w, store,
                   [](test::FightWorld& f) {
                     f.engine().switchSceneNow("Z_Menu_Earn_Ball");
                     ASSERT_EQ(f.run("wait 2"), 0) << f.err();
                   },
                   "Strike_Menu_Canvas"});
    out.push_back({"strike result" + w, store, [](test::FightWorld& f) { endStrikeRun(f, 987); },
                   "Game_Over_Canvas"});
    out.push_back({"strike result, doubled" + w, store,
                   [](test::FightWorld& f) {
                     endStrikeRun(f, 987);
                     ASSERT_EQ(f.run("click Z_X2_Ball_Button\nwait 30\nad-finish\nwait 2"), 0)
                         << f.err();
                   },
                   "Game_Over_Canvas"});
  }
  // The fight's panels, on the first level and on the last one's numbers.
  for (int level : {1, 200}) {
    const std::string l = " (level " + std::to_string(level) + ")";
    const auto store = level == 1 ? +freshReturning : +late;
    const auto story = [level](test::FightWorld& f) { f.story(level); };
    const auto challenge = [level](test::FightWorld& f) {
      if (level == 1)
        f.challenge(1, {1});
      else
        f.challenge(90, {90}, 30'000'000, 45000, 4500, 45, 450);  // the ladder's top
    };
    out.push_back({"pause" + l, store,
                   [story](test::FightWorld& f) {
                     story(f);
                     ASSERT_EQ(f.run("wait 2\nclick PauseGame\nwait 2"), 0) << f.err();
                   },
                   "Pause_Canvas"});
    // A four-boss line-up's last level, lost to its first boss.
    if (level == 200)
      out.push_back({"four-boss defeat" + l, store,
                     [](test::FightWorld& f) {
                       f.challenge(10, {54, 56, 59, 82}, 6'500'000, 15000, 9000, 90, 900);
                       f.report(false);
                     },
                     "Game_Over_Canvas"});
    for (bool win : {true, false}) {
      const std::string what = win ? "win" : "defeat";
      out.push_back({"story " + what + l, store,
                     [story, win](test::FightWorld& f) {
                       story(f);
                       f.report(win);
                     },
                     win ? "Level_Complete_Canvas" : "Game_Over_Canvas"});
      out.push_back({"challenge " + what + l, store,
                     [challenge, win](test::FightWorld& f) {
                       challenge(f);
                       f.report(win);
                     },
                     win ? "Level_Complete_Canvas" : "Game_Over_Canvas"});
    }
  }
  return out;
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
    // SKY_SCREEN_SHOTS=DIR keeps a picture of every screen checked, to look at.
    if (const char* dir = std::getenv("SKY_SCREEN_SHOTS")) {
      std::string file = s.name;
      for (char& c : file)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      screen->draw(w.engine(), false);
      EXPECT_TRUE(screen->savePng(std::string(dir) + "/" + file + ".png")) << dir;
    }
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
  // A problem by the widgets it names, without where they stand.
  const auto named = [](const std::vector<std::string>& problems) {
    std::set<std::string> out;
    for (std::string p : problems) {
      for (std::size_t open; (open = p.find('[')) != std::string::npos;)
        p.erase(open, p.find(']', open) - open + 1);
      out.insert(p);
    }
    return out;
  };
  for (bool top : {false, true}) {
    SCOPED_TRACE(top ? "the ladder's top" : "level 1");
    std::map<int, std::set<std::string>> found;
    for (int textScale : {100, 150}) {
      GameSettings::reset();
      GameSettings::change([textScale](Settings& s) { s.textScale = textScale; });
      test::FightWorld w;
      if (top)
        w.challenge(90, {90}, 30'000'000, 45000, 4500, 45, 450);
      else
        w.story(1);
      ASSERT_EQ(w.run("wait 150"), 0) << w.err();
      ASSERT_TRUE(w.shown("UI_Canvas"));
      if (textScale > 100) {
        const Text* numbers = w.engine().find("Player_Health_Text")->get<Text>();
        EXPECT_GT(numbers->size, 22) << "the readouts grew";
      }
      for (Window win : kWindows) {
        test::TextBoxes boxes(*screen, scaleOf(win));
        for (const std::string& p : named(boxes.problems(w.engine()))) found[textScale].insert(p);
      }
    }
    std::string added;
    for (const std::string& p : found[150])
      if (!found[100].count(p)) added += "\n  " + p;
    EXPECT_EQ(added, "");
  }
  GameSettings::reset();
}

// The settings' largest text size: the words grow and still keep to their boxes.
TEST(ScreenPictures, EveryScreenKeepsItsWordsInTheirBoxesAtTheLargestTextSize) {
  everyScreenKeepsItsWordsInTheirBoxes(150);
}

// What the player reads in another language must be that language: every shown text is a
// translation of the catalogue (or a composed text whose format is), a number or a sign, or one
// of the names that stay as they are (isName). Anything else is English that was forgotten.
bool hasLetters(const std::string& s) {
  for (unsigned char c : s)
    if (std::isalpha(c) || c >= 0x80) return true;
  return false;
}

std::string untranslated(Engine& engine) {
  std::string out;
  for (const auto& o : engine.objects()) {
    const Text* t = o->get<Text>();
    if (!t || !t->enabled() || t->text.empty() || !o->activeInHierarchy() || t->color.a <= 0.01f)
      continue;
    const std::string& source = t->format() ? *t->format() : t->text;
    std::vector<std::string> values;
    if (!hasLetters(engine.ui().formOf(source, values)) || isName(source) ||
        engine.ui().translated(source))
      continue;  // numbers and names only, a name, or translated
    out += "\n  '" + o->name + "' (\"" + source + "\")";
  }
  return out;
}

// The English msgids the screens show (SKY_LIST_TEXTS=FILE writes them as a gettext template;
// tools/update_po.sh merges it into every language's catalogue).
void listTexts(Engine& engine, std::set<std::string>& into) {
  for (const auto& o : engine.objects()) {
    const Text* t = o->get<Text>();
    if (!t || !t->enabled() || t->text.empty() || !o->activeInHierarchy()) continue;
    std::vector<std::string> values;
    const std::string source = t->format() ? *t->format() : engine.ui().formOf(t->text, values);
    if (hasLetters(source) && !isName(source) && !isName(t->text)) into.insert(source);
  }
}

// The window sizes every language is checked at: the layout's own and a small phone's.
constexpr Window kLanguageWindows[] = {{1280, 768}, {800, 480}};

struct LanguageScreens : ::testing::TestWithParam<Language> {
  void TearDown() override { GameSettings::reset(); }
};

TEST_P(LanguageScreens, EveryScreenIsTranslatedAndKeepsItsWordsInTheirBoxes) {
  auto screen = screenWithFonts();
  ASSERT_TRUE(screen && screen->hasFonts());
  const Language language = GetParam();
  GameSettings::change([language](Settings& s) { s.language = language; });
  std::set<std::string> listed;
  const char* listFile = std::getenv("SKY_LIST_TEXTS");
  for (const Screen& s : everyScreen()) {
    SCOPED_TRACE(s.name);
    test::FightWorld w;
    s.store(w.store());
    s.open(w);
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_TRUE(w.shown(s.shows)) << s.shows;
    const Catalogue* words = w.engine().ui().catalogue();
    if (language == Language::English) {
      EXPECT_EQ(words, nullptr) << "English is the code's own words";
      if (listFile) listTexts(w.engine(), listed);
    } else {
      ASSERT_NE(words, nullptr) << "the catalogue of " << languageRow(language).code;
      EXPECT_EQ(untranslated(w.engine()), "") << s.name;
    }
    if (const char* dir = std::getenv("SKY_SCREEN_SHOTS"); dir && language != Language::English) {
      std::string file = std::string(languageRow(language).code) + "_" + s.name;
      for (char& c : file)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      screen->draw(w.engine(), false);
      EXPECT_TRUE(screen->savePng(std::string(dir) + "/" + file + ".png")) << dir;
    }
    for (Window win : kLanguageWindows) {
      test::TextBoxes boxes(*screen, scaleOf(win));
      boxes.leaveAlone({"UI_Canvas", "Hit_Popups"});
      EXPECT_EQ(joined(boxes.problems(w.engine())), "") << s.name << ", " << sizeOf(win);
    }
  }
  if (listFile) {
    // A gettext template: each text a msgid with an empty msgstr.
    std::ofstream out(listFile);
    out << "# The texts the screens show, as every screen showed them in English.\n"
           "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n";
    for (const std::string& text : listed) {
      std::string quoted;
      for (char c : text)
        quoted += c == '"' ? "\\\"" : c == '\\' ? "\\\\" : c == '\n' ? "\\n" : std::string(1, c);
      out << "\nmsgid \"" << quoted << "\"\nmsgstr \"\"\n";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shipped, LanguageScreens,
                         ::testing::Values(Language::English, Language::Spanish,
                                           Language::BrazilianPortuguese, Language::French,
                                           Language::German, Language::Indonesian),
                         [](const auto& info) {
                           return std::string(languageRow(info.param).code);
                         });

}  // namespace
}  // namespace sky
