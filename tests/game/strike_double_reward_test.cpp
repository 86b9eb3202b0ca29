// The strike result screen's "x2 BALLS": a rewarded video watched to the end pays the run's balls
// a second time, once per run, saved at once; a video closed early pays nothing; the offer goes
// once paid, and shows only while adverts are on and the run paid balls.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "MenuTestSupport.hpp"
#include "ads_world.hpp"
#include "engine/core/Automation.hpp"
#include "game/ads/Z_X2_Ball.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/strike/Z_PlayerController.hpp"
#include "support/StoreFiles.hpp"
#include "support/TempDir.hpp"

namespace sky {
namespace {

using test::SceneHarness;

// Ends a planet run that earned `earned` balls with a bonus of `bonus` and waits for the result
// screen: the striker's own end, as a run decided on its last target reaches it.
Z_PlayerController& finishRun(Engine& engine, const std::function<int(const std::string&)>& run,
                              int earned, int bonus) {
  Z_PlayerController* z = nullptr;
  for (const auto& o : engine.objects())
    if (o->name == "Player" && !o->destroyed()) z = o->get<Z_PlayerController>();
  EXPECT_NE(z, nullptr);
  z->current_Ball = earned;
  z->bouns_Ball = bonus;
  z->is_GameOver = true;
  z->Win_Lose_Game_Panel_Fun(2);
  EXPECT_EQ(run("wait 130"), 0);
  return *z;
}

struct ResultScreen {
  SceneHarness h;
  Z_PlayerController* striker = nullptr;

  ResultScreen(int balls, int earned, int bonus) {
    test::returningPlayer(h.store());
    h.store().setString("pp", "accept");
    h.store().setInt("TOTAL_BALL", balls);
    h.store().setInt("LEVELS", 25);
    h.start("Z_Play_Planet");
    EXPECT_EQ(h.run("wait 2"), 0);
    striker = &finishRun(
        h.engine(), [this](const std::string& s) { return h.run(s); }, earned, bonus);
    EXPECT_TRUE(test::shown(h, "Game_Over_Canvas"));
  }
  Z_X2_Ball& offer() { return *test::script<Z_X2_Ball>(h, "Z_X2_Ball_Button"); }
  bool offered() { return test::shownButtons(h).count("Z_X2_Ball_Button") > 0; }
  std::string text(const std::string& name) { return h.object(name)["text"]; }
  int balls() { return h.store().getInt("TOTAL_BALL"); }
};

TEST(StrikeDoubleReward, AWatchedVideoPaysTheRunsBallsOnceAndTheOfferGoes) {
  ResultScreen r(1000, 120, 350);
  ASSERT_EQ(r.balls(), 1000 + 470) << "the run itself paid";
  ASSERT_TRUE(r.offered());
  EXPECT_EQ(r.offer().x2_Earn_Gold_Text->text, "+470") << "the offer says what it pays";
  const int quest = r.h.store().getInt("QuestProgresses1");

  // Closed early: nothing paid, the offer stays for another try.
  ASSERT_EQ(r.h.run("click Z_X2_Ball_Button\nwait 30\nad-skip\nwait 2"), 0) << r.h.err();
  EXPECT_EQ(r.balls(), 1470);
  EXPECT_TRUE(r.offered());
  EXPECT_FALSE(r.offer().paid());

  // Watched to the end: the run's balls once more, saved at once (the test below reads the file).
  const int flushes = r.h.store().flushCount();
  ASSERT_EQ(r.h.run("click Z_X2_Ball_Button\nwait 30\nad-finish\nwait 2"), 0) << r.h.err();
  EXPECT_EQ(r.balls(), 1470 + 470);
  EXPECT_GT(r.h.store().flushCount(), flushes);
  EXPECT_EQ(r.text("Balls_Total"), "1940");
  EXPECT_EQ(r.h.store().getInt("QuestProgresses1"), quest + 1) << "a watched video counts";
  EXPECT_FALSE(r.offered()) << "the offer is gone once paid";
  EXPECT_FALSE(r.offer().freeGold_Image->enabled());
  EXPECT_EQ(r.offer().caption->text, "BALLS DOUBLED") << "in its place, what was paid";
  EXPECT_EQ(r.offer().x2_Earn_Gold_Text->text, "+470");

  // A second reward for the same run (a second video, a repeated callback) pays nothing.
  r.offer().ShowAd("Z_X2_Ball");
  EXPECT_FALSE(test::shown(r.h, "Ad_Showcase"));
  r.offer().Earn_X2_Ball();
  ASSERT_EQ(r.h.run("wait 2"), 0);
  EXPECT_EQ(r.balls(), 1940);

  // The next run is a new run with its own offer.
  ASSERT_EQ(r.h.run("click PlayAgain\nwait 3\nexpect-scene Z_Play_Planet"), 0) << r.h.err();
  finishRun(
      r.h.engine(), [&r](const std::string& s) { return r.h.run(s); }, 10, 0);
  EXPECT_TRUE(r.offered());
  ASSERT_EQ(r.h.run("click Z_X2_Ball_Button\nwait 30\nad-finish\nwait 2"), 0) << r.h.err();
  EXPECT_EQ(r.balls(), 1940 + 10 + 10);
}

TEST(StrikeDoubleReward, NoOfferWithoutBallsToDoubleOrWithoutVideos) {
  {
    ResultScreen r(70, 0, 0);
    EXPECT_FALSE(r.offered()) << "a run that paid no balls has nothing to double";
    EXPECT_FALSE(r.offer().caption->enabled());
  }
  test::switchAdverts(false);
  {
    ResultScreen r(70, 40, 0);
    EXPECT_FALSE(r.offered()) << "with adverts off there is no video to watch";
    r.offer().ShowAd("Z_X2_Ball");
    ASSERT_EQ(r.h.run("wait 2"), 0);
    EXPECT_EQ(r.balls(), 110);
  }
  GameSettings::reset();
}

// The second payout is on disk the moment it is made: a game killed right after it (no clean
// close, nothing written on the way out) still has it at the next start.
TEST(StrikeDoubleReward, ThePayoutIsOnDiskAtOnce) {
  test::TempDir dir;
  const std::string path = dir.file("progress.db");
  std::unique_ptr<SqliteStore> store = test::openClean(path);
  ASSERT_TRUE(store);
  store->setInt("FIRST_LOG_GAME", 1);
  store->setString("pp", "accept");
  store->setInt("TOTAL_BALL", 500);
  ASSERT_TRUE(store->flush());
  {
    Engine engine({12345, store.get(), SKY_ASSET_DIR});
    registerGameScenes(engine);
    std::ostringstream out, err;
    auto run = [&](const std::string& script) {
      std::vector<ScriptCommand> commands;
      std::string error;
      if (!parseAutomationScript(script, "test", commands, error)) return 2;
      AutomationRunner runner(engine, out, err, [&engine] { engine.frame(); });
      return static_cast<int>(runner.run(commands, "test"));
    };
    engine.switchSceneNow("Z_Play_Planet");
    ASSERT_EQ(run("wait 2"), 0);
    finishRun(engine, run, 60, 40);
    ASSERT_EQ(run("click Z_X2_Ball_Button\nwait 30\nad-finish\nwait 2"), 0) << err.str();
    // Another program's view of the file while the game still holds it open.
    test::RawDb raw(path);
    EXPECT_EQ(raw.text("SELECT ival FROM kv WHERE key = 'TOTAL_BALL'"), "700");
  }
}

}  // namespace
}  // namespace sky
