// The cinematics as the player sees them: full-screen pictures, each its own, and moving.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "combo_world.hpp"
#include "engine/platform/sdl/Offscreen.hpp"

namespace sky {
namespace {

using test::ComboWorld;

// Runs a combo until cinematic `clip` has played `seconds`, the route and ending forced.
void playInto(ComboWorld& w, int draw, int ending, const std::string& clip, float seconds) {
  // A failure here or at the end of the loop leaves only this helper; the test goes on to draw
  // whatever is on screen.
  ASSERT_TRUE(w.pressAndJump(draw)) << w.err();
  bool forced = false;
  // The sky ending is drawn when the boss arrives, so the random source is reseeded once, while it
  // is still flying. On the ground this never happens and `ending` has no effect.
  for (int i = 0; i < 1200; ++i) {
    if (w.fly() && !forced && w.boss().is_Get_Combo_Player_Active) {
      w.stopShake();
      w.nextDraw(1, 3, ending);
      forced = true;
    }
    // The shake is cut on each frame of the flight, since a shake would use up the forced draw
    // before the boss arrives.
    if (forced && w.boss().is_Get_Combo_Player_Active) w.stopShake();
    w.frames(1);
    if (w.cinematic() == clip && w.scenes().cb_Ani->stateTime() >= seconds) return;
  }
  FAIL() << clip << " never reached " << seconds << " s";
}

TEST(ComboPictures, EachCinematicFillsTheScreenWithItsOwnMovingPicture) {
  std::string error;
  auto screen = createOffscreen(error);
  ASSERT_TRUE(screen) << error;
  struct Case {
    bool fly;
    int draw, ending;
    bool beam;
    const char* clip;
  } cases[] = {{true, 1, 1, true, "CB_Moon"},
               {true, 1, 2, true, "CB_Tivra"},
               {true, 1, 2, false, "CB_Boom"},
               {true, 1, 3, true, "CB_Earth_Break"},
               {false, 2, 1, true, "CB_Ulma_Boom"}};
  std::vector<std::vector<std::uint32_t>> shots;
  const char* keep = std::getenv("SKY_KEEP_PICTURES");  // a folder to look at them in
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clip);
    ComboWorld w(c.fly);
    w.ready(3, 5);
    // Ending 2 has two cinematics, and this flag alone tells CB_Tivra from CB_Boom in the cases
    // above.
    w.player().is_Combo_3_Tivra = c.beam;
    playInto(w, c.draw, c.ending, c.clip, 1.2f);
    screen->draw(w.engine(), false);
    const auto first = screen->pixels();
    // Counts distinct pixel values: a blank or flat screen has only a few.
    const std::set<std::uint32_t> colours(first.begin(), first.end());
    EXPECT_GT(colours.size(), 150u) << "not a real picture";
    if (keep) screen->savePng(std::string(keep) + "/" + c.clip + ".png");
    w.frames(24);
    screen->draw(w.engine(), false);
    const auto later = screen->pixels();
    ASSERT_EQ(first.size(), later.size());
    std::size_t moved = 0;
    // Each differing pixel adds one, so more than a twentieth of the picture must have changed
    // after 24 frames.
    for (std::size_t i = 0; i < first.size(); ++i) moved += first[i] != later[i];
    EXPECT_GT(moved, first.size() / 20) << "the picture hardly moves";
    if (keep) screen->savePng(std::string(keep) + "/" + c.clip + "_later.png");
    shots.push_back(first);
  }
  // No two cinematics look alike.
  for (std::size_t a = 0; a < shots.size(); ++a)
    for (std::size_t b = a + 1; b < shots.size(); ++b) {
      std::size_t differ = 0;
      // One shot is stored per case, so `shots[a]` and `cases[a]` belong together. All come from
      // the same screen and so have the same size.
      for (std::size_t i = 0; i < shots[a].size(); ++i) differ += shots[a][i] != shots[b][i];
      EXPECT_GT(differ, shots[a].size() / 3) << cases[a].clip << " and " << cases[b].clip;
    }
}

}  // namespace
}  // namespace sky
