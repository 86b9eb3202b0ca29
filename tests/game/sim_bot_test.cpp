// The bot plays real fights headless through the controls a person has.
#include <gtest/gtest.h>

#include "game/scenes/Scenes.hpp"
#include "game/sim/BotPlayer.hpp"
#include "game/sim/FightRun.hpp"

namespace sky::sim {
namespace {

FightSetup storyLevel(int level, BotStyle style, std::uint64_t seed) {
  FightSetup s;
  s.level = level;
  s.store = freshStore();
  s.style = style;
  s.gameSeed = seed;
  s.botSeed = seed * 7 + 1;
  s.registerScenes = registerGameScenes;
  return s;
}

TEST(SimBot, NewcomerAndSkilledWinLevelOneWithAFreshFighterOnSeveralSeeds) {
  for (BotStyle style : {BotStyle::Newcomer, BotStyle::Skilled}) {
    for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
      const FightOutcome o = playFight(storyLevel(1, style, seed));
      EXPECT_TRUE(o.won) << botStyleName(style) << " seed " << seed << " boss left "
                         << o.bossHealthLeftPercent << "%";
      EXPECT_FALSE(o.timedOut);
      EXPECT_GT(o.frames, 60);
    }
  }
}

TEST(SimBot, IdleLosesLevelOne) {
  for (std::uint64_t seed : {1u, 2u}) {
    const FightOutcome o = playFight(storyLevel(1, BotStyle::Idle, seed));
    EXPECT_FALSE(o.won);
    // Not won and not timed out together mean that the fight was decided against the bot and did
    // not just run out of time.
    EXPECT_FALSE(o.timedOut) << "the boss should finish an idle fighter";
    EXPECT_GT(o.damageTaken, 0);
    EXPECT_EQ(o.energySpent, 0);
  }
}

TEST(SimBot, SameSeedsPlayTheSameFight) {
  const FightOutcome a = playFight(storyLevel(3, BotStyle::Skilled, 9));
  const FightOutcome b = playFight(storyLevel(3, BotStyle::Skilled, 9));
  EXPECT_EQ(a.won, b.won);
  EXPECT_EQ(a.frames, b.frames);
  EXPECT_EQ(a.damageTaken, b.damageTaken);
  EXPECT_EQ(a.energySpent, b.energySpent);
  // Comparing the whole store also catches differences in rewards and progress that the counters
  // above do not show.
  EXPECT_EQ(a.storeAfter, b.storeAfter);
}

}  // namespace
}  // namespace sky::sim
