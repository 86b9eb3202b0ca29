// What the player sees of a fight: a fair start and both fighters in the picture.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/ui/Widgets.hpp"
#include "fight_world.hpp"
#include "game/fight/match/Fight_Opening.hpp"

namespace sky {
namespace {

using test::FightWorld;

Fight_Opening& opening(FightWorld& w) {
  return *w.engine().find("Fight_Opening")->get<Fight_Opening>();
}

struct Start {
  const char* arena;
  int level;
};

// Until "FIGHT!" neither side moves; both are let go on one frame, and the first half second
// after it is nobody's to win: no blow lands either way, whatever the boss's dice say.
TEST(FightStart, NeitherSideActsBeforeFightAndNoBlowLandsInItsFirstHalfSecond) {
  for (const Start s : {Start{"story", 1}, Start{"story", 6}, Start{"challenge", 1}}) {
    for (std::uint64_t seed = 1; seed <= 8; ++seed) {
      SCOPED_TRACE(std::string(s.arena) + " " + std::to_string(s.level) + " seed " +
                   std::to_string(seed));
      FightWorld w;
      w.engine().random().reseed(seed);
      if (std::string(s.arena) == "story")
        w.story(s.level);
      else
        w.challenge(s.level, {3});
      Boss_Controller& boss = *w.gc().boss_Con.get();
      PlayerController& player = w.player();
      int frame = 0;
      for (; frame < 400 && !opening(w).fight_Called; ++frame) {
        EXPECT_FALSE(player.is_Player_Begin) << "frame " << frame;
        EXPECT_FALSE(boss.isBoss_begin) << "frame " << frame;
        w.frames(1);
      }
      ASSERT_TRUE(opening(w).fight_Called);
      EXPECT_EQ(w.engine().find("Banner")->get<Text>()->text, "FIGHT!");
      for (int k = 0; k < 60 && !player.is_Player_Begin; ++k) {
        EXPECT_FALSE(boss.isBoss_begin);
        w.frames(1);
      }
      EXPECT_TRUE(player.is_Player_Begin);
      EXPECT_TRUE(boss.isBoss_begin) << "both sides are let go on the same frame";

      const int playerHealth = player.current_Player_Health;
      const int bossHealth = boss.current_Heath_Boss;
      w.frames(30);
      EXPECT_EQ(player.current_Player_Health, playerHealth);
      EXPECT_EQ(boss.current_Heath_Boss, bossHealth);
    }
  }
}

}  // namespace
}  // namespace sky
