// Every screen in every language the game ships: each text the player reads is a translation
// (or a name, a number, a sign), and the words keep to their boxes at the usual and the largest
// text size, at the layout's own window and a small phone's (support/TextBoxes.hpp).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "EveryScreen.hpp"
#include "MenuTestSupport.hpp"
#include "engine/platform/sdl/Offscreen.hpp"
#include "engine/resources/Catalogue.hpp"
#include "fight_world.hpp"
#include "game/settings/ControlLayout.hpp"
#include "game/settings/GameSettings.hpp"
#include "support/TextBoxes.hpp"

namespace sky {
namespace {

using namespace test::screens;
using test::SceneHarness;
using test::screenWithFonts;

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

struct LanguageScreens : ::testing::TestWithParam<Language> {
  void TearDown() override { GameSettings::reset(); }
};

// At the usual text size and at the largest.
TEST_P(LanguageScreens, EveryScreenIsTranslatedAndKeepsItsWordsInTheirBoxes) {
  auto screen = screenWithFonts();
  ASSERT_TRUE(screen && screen->hasFonts());
  const Language language = GetParam();
  std::set<std::string> listed;
  const char* listFile = std::getenv("SKY_LIST_TEXTS");
  for (int textScale : {100, 150})
    for (const Screen& s : everyScreen()) {
      SCOPED_TRACE(s.name + " at " + std::to_string(textScale) + " %");
      GameSettings::change([&](Settings& x) {
        x.language = language;
        x.textScale = textScale;
      });
      test::FightWorld w;
      s.store(w.store());
      s.open(w);
      if (::testing::Test::HasFatalFailure()) return;
      ASSERT_TRUE(w.shown(s.shows)) << s.shows;
      const Catalogue* words = w.engine().ui().catalogue();
      if (textScale != 100) {
        // The same words as at the usual size.
      } else if (language == Language::English) {
        EXPECT_EQ(words, nullptr) << "English is the code's own words";
        if (listFile) listTexts(w.engine(), listed);
      } else {
        ASSERT_NE(words, nullptr) << "the catalogue of " << languageRow(language).code;
        EXPECT_EQ(untranslated(w.engine()), "") << s.name;
      }
      if (language != Language::English)
        keepScreenShot(*screen, w.engine(),
                       std::string(languageRow(language).code) + "_" + s.name + "_" +
                           std::to_string(textScale));
      for (Window win : kLanguageWindows) {
        test::TextBoxes boxes(*screen, scaleOf(win));
        boxes.leaveAlone({"UI_Canvas", "Hit_Popups"});
        EXPECT_EQ(joined(boxes.problems(w.engine())), "")
            << s.name << ", " << sizeOf(win) << ", " << textScale << " %";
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

// Every screen of the level select (from its first on, with some levels locked) and every page
// of every challenge ladder, in the language, at the usual and the largest text size.
TEST_P(LanguageScreens, EveryLevelScreenAndLadderPageIsTranslatedAndKeepsItsWordsInTheirBoxes) {
  auto screen = screenWithFonts();
  ASSERT_TRUE(screen && screen->hasFonts());
  const Language language = GetParam();
  std::vector<test::TextBoxes> windows;
  for (Window w : kLanguageWindows) windows.emplace_back(*screen, scaleOf(w));
  for (int textScale : {100, 150}) {
    GameSettings::change([&](Settings& x) {
      x.language = language;
      x.textScale = textScale;
    });
    const auto check = [&](SceneHarness& h, const std::string& where) {
      if (language != Language::English) {
        EXPECT_EQ(untranslated(h.engine()), "") << where;
      }
      for (std::size_t i = 0; i < windows.size(); ++i)
        EXPECT_EQ(joined(windows[i].problems(h.engine())), "")
            << where << ", " << sizeOf(kLanguageWindows[i]) << ", " << textScale << " %";
    };
    {
      SceneHarness h;
      test::returningPlayer(h.store());
      h.store().setInt("LEVELS", 150);
      h.start("Level");
      ASSERT_EQ(h.run("wait 1"), 0) << h.err();
      // Back to the first screen: it has no back arrow.
      for (bool back = true; back;) {
        back = false;
        for (const auto& [name, usable] : test::shownButtons(h))
          if (name.rfind("Back_Canvas_Level_", 0) == 0 || name == "Show_Last_Page_Less") {
            ASSERT_EQ(h.run("click " + name + "\nwait 2"), 0) << h.err();
            back = true;
            break;
          }
      }
      for (int n = 1; n <= 10; ++n) {
        if (n > 1) {
          const std::string next = n <= 9 ? "Next_Canvas_Level_" + std::to_string(n - 1)
                                          : std::string("Show_Last_Page_More");
          ASSERT_EQ(h.run("click " + next + "\nwait 2"), 0) << h.err();
        }
        check(h, "level screen " + std::to_string(n));
      }
    }
    {
      SceneHarness h;
      test::returningPlayer(h.store());
      h.store().setInt("LEVELS", 120);
      h.store().setInt("BOSS_CHANLLENGER_1", 35);
      h.store().setInt("BOSS_CHANLLENGER_2", 4);
      h.start("Level_Boss_Challenger");
      ASSERT_EQ(h.run("wait 1"), 0) << h.err();
      const int pages[] = {9, 2, 1, 1};
      for (int ladder = 1; ladder <= 4; ++ladder) {
        ASSERT_EQ(h.run("click Chose_1_Vs_" + std::to_string(ladder) + "_GameMore\nwait 2"), 0)
            << h.err();
        for (int page = 1; page <= pages[ladder - 1]; ++page) {
          if (page > 1) {
            ASSERT_EQ(h.run("click Next_Boss_Chanllenger\nwait 2"), 0) << h.err();
          }
          check(h, "ladder " + std::to_string(ladder) + ", page " + std::to_string(page));
        }
      }
    }
  }
}

// The touch layout editor's messages, whichever controls they name: the control chosen with its
// size, an overlap left with no room, and SAVE refused for it, in the language.
TEST_P(LanguageScreens, TheLayoutEditorsMessagesAreTranslatedAndKeepToTheirBoxes) {
  auto screen = screenWithFonts();
  ASSERT_TRUE(screen && screen->hasFonts());
  const Language language = GetParam();
  GameSettings::change([&](Settings& x) {
    x.language = language;
    x.textScale = 150;  // the editor keeps its own size; the settings under it grow
  });
  test::FightWorld w;
  returning(w.store());
  menuThen(w, {"click OpenSettings\nwait 1", "press ShowPage#1", "click OpenLayoutEditor\nwait 1"});
  if (HasFatalFailure()) return;
  std::vector<test::TextBoxes> windows;
  for (Window win : kLanguageWindows) windows.emplace_back(*screen, scaleOf(win));
  const auto check = [&](const std::string& where) {
    if (language != Language::English) {
      EXPECT_EQ(untranslated(w.engine()), "") << where;
    }
    for (std::size_t i = 0; i < windows.size(); ++i)
      EXPECT_EQ(joined(windows[i].problems(w.engine())), "")
          << where << ", " << sizeOf(kLanguageWindows[i]);
  };
  // Every control chosen in turn: its name and size.
  for (std::size_t i = 0; i < kLayoutCount; ++i) {
    check("chosen: " + std::string(kLayout[i].name));
    ASSERT_EQ(w.run("click LayoutNext\nwait 1"), 0) << w.err();
  }
  // The chosen control grown over everything: the overlap, then SAVE refused.
  std::string grow;
  for (int i = 0; i < 70; ++i) grow += "click LayoutBigger\n";
  ASSERT_EQ(w.run(grow + "wait 1"), 0) << w.err();
  const std::string overlap = w.object("Editor_Hint")["text"];
  check("the overlap");
  ASSERT_EQ(w.run("click SaveLayout\nwait 1"), 0) << w.err();
  ASSERT_NE(w.object("Editor_Hint")["text"], overlap) << "SAVE said nothing";
  check("SAVE refused");
  // The messages that name controls, for every control and pair of controls they can name.
  Text* hint = w.engine().find("Editor_Hint")->get<Text>();
  const auto name = [](std::size_t i) {
    return std::string(layoutName(static_cast<LayoutControl>(i)));
  };
  const auto shows = [&](const std::string& format, std::vector<std::string> values) {
    std::string where = format;
    for (const std::string& v : values) where += ", " + v;
    hint->compose(format, std::move(values));
    check(where);
  };
  shows("{0} controls moved aside to make room", {"9"});
  for (std::size_t a = 0; a < kLayoutCount && !HasFailure(); ++a) {
    shows("{0} moved aside to make room", {name(a)});
    for (std::size_t b = 0; b < kLayoutCount && !HasFailure(); ++b)
      if (a != b)
        for (const char* format :
             {"{0} overlaps {1}: no room to move it", "Not saved: {0} and {1} overlap",
              "{0} and {1} moved aside to make room"})
          shows(format, {name(a), name(b)});
  }
  ASSERT_EQ(w.run("click CloseLayout\nwait 1"), 0) << w.err();
  check("closed once without saving");
}

// The running fight's readouts in the language at the largest text size meet nothing they do not
// meet in English at the usual size (the fight lays some words over pictures on purpose), on
// the first level's numbers and on the ladder's top ones.
TEST_P(LanguageScreens, TheFightsReadoutsMeetNothingNew) {
  auto screen = screenWithFonts();
  ASSERT_TRUE(screen && screen->hasFonts());
  const Language language = GetParam();
  for (bool top : {false, true}) {
    SCOPED_TRACE(top ? "the ladder's top" : "level 1");
    EXPECT_EQ(readoutsMeetNew(*screen, language, 150, top, kLanguageWindows,
                              [language](test::FightWorld& w) {
                                if (language != Language::English) {
                                  EXPECT_EQ(untranslated(w.engine()), "");
                                }
                              }),
              "");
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
