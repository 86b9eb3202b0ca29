// The picture budget at big windows: a busy story fight played by the skilled bot and a strike
// run played by the timing bot, drawn as a window draws them at 1920 x 1080 and 2560 x 1440,
// make none of their steady pictures again once warmed up (their backdrops and full-screen
// layers are pinned, the rest fit the budget), so a steady scene rasterises nothing twice.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/platform/sdl/Offscreen.hpp"
#include "game/core/CrossScene.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/sim/BotPlayer.hpp"
#include "game/sim/FightRun.hpp"
#include "game/sim/StrikeBot.hpp"
#include "support/LongRun.hpp"

namespace sky {
namespace {

constexpr int kWarmUpFrames = 240;  // the opening, the first pictures
constexpr int kFrames = 300;

struct Case {
  const char* name;
  bool strike;
  int w, h;
};

class PictureBudget : public ::testing::TestWithParam<Case> {};

TEST_P(PictureBudget, ASteadySceneMakesNoSteadyPictureAgain) {
  const Case c = GetParam();
  // The largest strike run costs minutes under the sanitizers: the long run plays it
  // (tools/test.sh --long picture_budget); every day it is the three others.
  if (c.strike && c.w > 1920 && !test::longRun()) GTEST_SKIP() << "tools/test.sh --long runs this";
  SKY_SKIP_UNLESS_ASKED();
  std::string error;
  std::unique_ptr<Offscreen> screen = createOffscreen(error, c.w, c.h);
  ASSERT_TRUE(screen) << error;

  MemoryStore store;
  sim::loadEntries(store, sim::freshStore());
  store.setInt("CHARACTER_SELECT", 1);
  store.setInt("ZUVO_SKILL_2", 1);
  store.setInt("ZUVO_SKILL_3", 1);
  Engine engine({12345, &store, SKY_ASSET_DIR});
  engine.log().setSink([](Log::Level, const std::string&) {});
  engine.services().openUrl = [](const std::string&) { return false; };
  registerGameScenes(engine);
  sim::FightSetup setup;
  setup.level = 5;
  if (c.strike) {
    crossScene(engine).level_Planet_And_Boss = 1;
    ASSERT_TRUE(engine.switchSceneNow("Z_Play_Planet"));
  } else {
    sim::chooseFight(engine, setup);
    ASSERT_TRUE(engine.switchSceneNow("Play"));
  }
  sim::BotPlayer fighter(sim::BotStyle::Skilled, 1);
  sim::StrikeBot striker;
  auto frame = [&] {
    if (c.strike)
      striker.act(engine);
    else
      fighter.act(engine);
    engine.frame();
    screen->draw(engine);
  };
  for (int i = 0; i < kWarmUpFrames; ++i) frame();
  const OffscreenStats before = screen->stats();
  for (int i = 0; i < kFrames; ++i) frame();
  const OffscreenStats after = screen->stats();

  // Still playing: no new scene (whose first pictures would be new) came in between.
  if (c.strike) {
    EXPECT_FALSE(striker.over(engine));
    EXPECT_GT(striker.presses(), 0);  // the run goes on: the bot strikes
  } else {
    EXPECT_FALSE(fighter.sight().won || fighter.sight().lost);
  }
  EXPECT_EQ(after.steadyPicturesRebuilt - before.steadyPicturesRebuilt, 0u);
  // The backdrop (and a strike run's backgrounds) are pinned: at least one screen's half.
  const double screenBytes = 4.0 * c.w * c.h;
  EXPECT_GE(static_cast<double>(after.pinnedBytes), 0.4 * screenBytes);
  // What is made at all is a fade's passing steps and the like, not a picture a frame.
  EXPECT_LT(after.picturesMade - before.picturesMade, static_cast<std::uint64_t>(kFrames));
}

INSTANTIATE_TEST_SUITE_P(BigWindows, PictureBudget,
                         ::testing::Values(Case{"Fight1920", false, 1920, 1080},
                                           Case{"Fight2560", false, 2560, 1440},
                                           Case{"Strike1920", true, 1920, 1080},
                                           Case{"Strike2560", true, 2560, 1440}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace sky
