// The help screen's second page says what balls, points, DP, forms and fusion are for, and its
// tabs switch between the pages.
#include <gtest/gtest.h>

#include "MenuTestSupport.hpp"
#include "engine/platform/sdl/Offscreen.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/Widgets.hpp"
#include "support/TextBoxes.hpp"

namespace sky {
namespace {

using test::SceneHarness;

// The active texts under `root`, joined.
std::string shownTexts(SceneHarness& h, const std::string& root) {
  std::string all;
  for (const auto& o : h.engine().objects()) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    bool under = false;
    for (const GameObject* p = o.get(); p && !under; p = p->parent()) under = p->name == root;
    if (!under) continue;
    if (const Text* t = o->get<Text>()) all += t->text + "|";
  }
  return all;
}

TEST(HelpPages, TheProgressPageExplainsTheCurrenciesFormsAndFusion) {
  SceneHarness h;
  test::returningPlayer(h.store());
  h.store().setString("pp", "accept");
  h.start("Menu");
  ASSERT_EQ(h.run("wait 1\nclick Open_Help"), 0) << h.err();
  EXPECT_TRUE(test::shown(h, "Help_Controls_Page"));
  EXPECT_FALSE(test::shown(h, "Help_Progress_Page"));

  ASSERT_EQ(h.run("click Show_Progress"), 0) << h.err();
  EXPECT_FALSE(test::shown(h, "Help_Controls_Page"));
  ASSERT_TRUE(test::shown(h, "Help_Progress_Page"));
  const std::string page = shownTexts(h, "Help_Progress_Page");
  for (const char* want : {"BALLS|", "POINTS|", "DP|", "FORMS|", "FUSION|", "form multiplies",
                           "Transform (T)", "level 25", "2000 balls buy|500 DP."})
    EXPECT_NE(page.find(want), std::string::npos) << want << " in " << page;

  // Every line stands inside its box, measured with the game's fonts (support/TextBoxes.hpp),
  // and none is squeezed by the canvas to fit.
  auto screen = test::screenWithFonts();
  ASSERT_TRUE(screen && screen->hasFonts());
  test::TextBoxes boxes(*screen);
  std::string problems;
  for (const std::string& p : boxes.problems(h.engine())) problems += "\n  " + p;
  EXPECT_EQ(problems, "");
  int lines = 0;
  for (const test::PlacedText& t : boxes.place(h.engine())) {
    const GameObject* box = t.object->parent();
    if (!box || !box->parent() || box->parent()->name != "Help_Progress_Page") continue;
    ++lines;
    EXPECT_EQ(t.fit, 1.f) << t.text;
  }
  EXPECT_GT(lines, 10);

  ASSERT_EQ(h.run("click Show_Controls"), 0) << h.err();
  EXPECT_TRUE(test::shown(h, "Help_Controls_Page"));
  EXPECT_FALSE(test::shown(h, "Help_Progress_Page"));
}

}  // namespace
}  // namespace sky
