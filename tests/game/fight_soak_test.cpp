// A player mashing every control at random must never leave a fight stuck: once the hands come
// off, the fight either goes on (nothing held, the fighter free to act) or has ended on its
// result panel.
#include <gtest/gtest.h>

#include <random>

#include "fight_world.hpp"

namespace sky {
namespace {

using test::FightWorld;

std::string randomHands(unsigned seed, int presses) {
  const char* keys[] = {"J", "K", "U", "I", "O", "L", "Space", "T", "C"};
  std::mt19937 r(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(r); };
  auto axis = [&] { return std::to_string(pick(-100, 100) / 100.0).substr(0, 5); };
  std::string s;
  for (int i = 0; i < presses; ++i) {
    const std::string k = keys[pick(0, 8)];
    s += "axis " + axis() + " " + axis() + "\nkey " + k + " down\nwait " +
         std::to_string(pick(1, 8)) + "\nkey " + k + " up\nwait " + std::to_string(pick(0, 5)) +
         "\n";
  }
  return s + "axis 0 0\nwait 900\n";
}

TEST(FightSoak, RandomHandsNeverLeaveTheFightStuck) {
  for (const bool fly : {false, true}) {
    for (unsigned seed : {3u, 11u}) {
      SCOPED_TRACE(std::string(fly ? "fly" : "ground") + " seed " + std::to_string(seed));
      FightWorld w;
      w.store().setInt("CHARACTER_SELECT", 1 + static_cast<int>(seed % 4));
      if (fly)
        w.challenge(1, {1});
      else
        w.story(1);
      ASSERT_EQ(w.run(randomHands(seed, 350)), 0) << w.err();
      const bool ended = w.shown("Win_Lose_Panel");
      if (!ended) {
        EXPECT_FALSE(w.gc().isLost_Win) << "the fight is held with no end in sight";
        EXPECT_FALSE(w.player().isSkill) << "the fighter is busy for ever";
        EXPECT_EQ(w.engine().time().timeScale, 1.f);
      }
      EXPECT_EQ(w.engine().log().errorCount(), 0);
    }
  }
}

}  // namespace
}  // namespace sky
