// The level select's and the challenge screen's words stay inside their boxes on every page the
// player can reach: measured with the fonts the game draws with, placed as the canvas places
// them (support/TextBoxes.hpp).
#include <gtest/gtest.h>

#include "MenuTestSupport.hpp"
#include "engine/platform/sdl/Offscreen.hpp"
#include "engine/render/Letterbox.hpp"
#include "support/TextBoxes.hpp"

namespace sky {
namespace {

using test::SceneHarness;

std::unique_ptr<Offscreen> screenWithFonts() {
  std::string error;
  auto screen = createOffscreen(error);
  EXPECT_TRUE(screen) << error;
  if (screen) {
    EXPECT_TRUE(screen->hasFonts()) << "the DejaVu fonts must be installed";
  }
  return screen;
}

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

}  // namespace
}  // namespace sky
