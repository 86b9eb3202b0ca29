#pragma once
// Every screen the player reaches, opened as the player opens it, for the tests that measure the
// words on them (support/TextBoxes.hpp): the table, the window sizes the words are measured for,
// and what counts as a text left in English.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "MenuTestSupport.hpp"
#include "engine/render/Letterbox.hpp"
#include "fight_world.hpp"
#include "game/settings/GameSettings.hpp"
#include "game/settings/ProgressFiles.hpp"
#include "game/settings/SettingsPanel.hpp"
#include "game/shop/ShopTables.hpp"
#include "game/strike/Z_PlayerController.hpp"
#include "game/ui/Words.hpp"
#include "support/TempDir.hpp"
#include "support/TextBoxes.hpp"

namespace sky::test::screens {

// The window sizes the words are measured for: the layout's own, a 4:3 window and a 16:9 one
// (both letterboxed), as the letterbox scales them.
struct Window {
  int w, h;
};
constexpr Window kWindows[] = {{1280, 768}, {1024, 768}, {1920, 1080}};
inline float scaleOf(Window w) {
  return fitLetterbox(static_cast<float>(w.w), static_cast<float>(w.h)).scale;
}
inline std::string sizeOf(Window w) {
  return std::to_string(w.w) + "x" + std::to_string(w.h);
}

inline std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += "\n  " + l;
  return out;
}

// What a screen is opened on: a first launch, or a player well into the game (every fighter
// bought and built up, the ladder done, the balances long).
inline void builtUp(MemoryStore& s) {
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

inline void returning(MemoryStore& s) {
  test::returningPlayer(s);
  s.setString("pp", "accept");
}

// Runs a script and presses the buttons whose names carry '#' ("press NAME" lines).
inline void steps(SceneHarness& h, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (line.rfind("press ", 0) == 0) {
      ASSERT_TRUE(test::press(h, line.substr(6))) << line;
      ASSERT_EQ(h.run("wait 2"), 0) << h.err();
    } else {
      ASSERT_EQ(h.run(line), 0) << line << ": " << h.err();
    }
  }
}

inline void menuThen(test::FightWorld& w, const std::vector<std::string>& lines) {
  w.engine().switchSceneNow("Menu");
  std::vector<std::string> all{"wait 2"};
  all.insert(all.end(), lines.begin(), lines.end());
  steps(w, all);
}

// Ends a strike run that earned `earned` balls and waits for its result screen.
inline void endStrikeRun(test::FightWorld& w, int earned) {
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
inline void progressNotes(std::vector<Screen>& out, void (*store)(MemoryStore&)) {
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

inline std::vector<Screen> everyScreen() {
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

// A problem by the widgets it names, without where they stand or the words they show (the same
// widgets in another language show other words).
inline std::set<std::string> namedProblems(const std::vector<std::string>& problems) {
  std::set<std::string> out;
  for (std::string p : problems) {
    for (std::size_t open; (open = p.find('[')) != std::string::npos;)
      p.erase(open, p.find(']', open) - open + 1);
    for (std::size_t open; (open = p.find("(\"")) != std::string::npos;)
      p.erase(open, p.find("\")", open + 2) - open + 2);
    out.insert(p);
  }
  return out;
}

// What the player reads in another language must be that language: every shown text is a
// translation of the catalogue (or a composed text whose format is), a number or a sign, or one
// of the names that stay as they are (isName). Anything else is English that was forgotten.
inline bool hasLetters(const std::string& s) {
  for (unsigned char c : s)
    if (std::isalpha(c) || c >= 0x80) return true;
  return false;
}

inline std::string untranslated(Engine& engine) {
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

// SKY_SCREEN_SHOTS=DIR keeps a picture of every screen checked, to look at: DIR/NAME.png, the
// name's other characters than letters and digits made '_'.
inline void keepScreenShot(Offscreen& screen, Engine& engine, std::string name) {
  const char* dir = std::getenv("SKY_SCREEN_SHOTS");
  if (!dir) return;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  screen.draw(engine, false);
  EXPECT_TRUE(screen.savePng(std::string(dir) + "/" + name + ".png")) << dir;
}

// The window sizes every language is checked at: the layout's own and a small phone's.
constexpr Window kLanguageWindows[] = {{1280, 768}, {800, 480}};

// The running fight's readouts in `language` at `textScale` % and then in English at the usual
// size, on the first level's numbers or on the ladder's top ones (`top`), measured in each of
// `windows`: what the first meets that the second does not, one line each ("" when nothing).
// `look` sees each fight once it runs. The fight lays some words over pictures on purpose (the
// seconds over a cooling icon, the boss's title over its portrait), hence the comparison.
template <std::size_t N>
std::string readoutsMeetNew(Offscreen& screen, Language language, int textScale, bool top,
                            const Window (&windows)[N],
                            const std::function<void(test::FightWorld&)>& look = {}) {
  std::map<bool, std::set<std::string>> found;  // by "the one checked"
  for (bool checked : {true, false}) {
    GameSettings::reset();
    GameSettings::change([&](Settings& s) {
      s.language = checked ? language : Language::English;
      s.textScale = checked ? textScale : 100;
    });
    test::FightWorld w;
    if (top)
      w.challenge(90, {90}, 30'000'000, 45000, 4500, 45, 450);
    else
      w.story(1);
    EXPECT_EQ(w.run("wait 150"), 0) << w.err();
    EXPECT_TRUE(w.shown("UI_Canvas"));
    if (look && checked) look(w);
    for (Window win : windows) {
      test::TextBoxes boxes(screen, scaleOf(win));
      for (const std::string& p : namedProblems(boxes.problems(w.engine())))
        found[checked].insert(p);
    }
  }
  GameSettings::reset();
  std::string added;
  for (const std::string& p : found[true])
    if (!found[false].count(p)) added += "\n  " + p;
  return added;
}

}  // namespace sky::test::screens
