// A player pressing any button they can see, over and over, through every screen: nothing
// breaks, nothing is reported as an error, and every screen keeps a way on.
#include <gtest/gtest.h>

#include <random>
#include <set>

#include "engine/ui/UiSystem.hpp"
#include "fight_world.hpp"

namespace sky {
namespace {

TEST(UiSoak, PressingRandomShownButtonsThroughEveryScreen) {
  test::FightWorld w;  // clears the choices that travel between scenes
  w.start("Menu");
  std::mt19937 r(2024);
  std::set<std::string> visited;
  for (int step = 0; step < 1500; ++step) {
    std::vector<std::string> usable;
    for (const auto& nb : w.engine().ui().buttons())
      if (nb.button->usable()) usable.push_back(nb.name);
    visited.insert(w.engine().activeSceneName());
    if (usable.empty()) {
      w.frames(30);  // a result screen on its way, a loading overlay...
      continue;
    }
    const std::string& pick =
        usable[std::uniform_int_distribution<std::size_t>(0, usable.size() - 1)(r)];
    ASSERT_TRUE(w.engine().ui().click(pick)) << pick;
    w.frames(std::uniform_int_distribution<int>(1, 12)(r));
    ASSERT_EQ(w.engine().log().errorCount(), 0)
        << "after " << pick << " in " << w.engine().activeSceneName() << ": "
        << w.engine().log().lines().back().text;
  }
  EXPECT_GE(visited.size(), 4u) << "the walk should get around";
}

}  // namespace
}  // namespace sky
