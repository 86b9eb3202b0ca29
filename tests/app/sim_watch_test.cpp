// "Watch replay": the fight just fought plays again on an engine of its own, the viewer's
// presses drive only the replay's bar, and the real store and the game's choices are left as
// they were.
#include <gtest/gtest.h>

#include "app/SimWatch.hpp"
#include "engine/core/Engine.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/core/CrossScene.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/fight/match/FightTape.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/sim/BotPlayer.hpp"
#include "game/sim/FightRun.hpp"

namespace sky {
namespace {

// A window that is not there: each poll is one sixtieth of a second later and the viewer's
// presses come from a list, by poll number; every picture asked for is looked at.
class ViewerPlatform : public Platform {
 public:
  std::map<int, std::vector<std::string>> keysAt;  // keys tapped at poll n
  int polls = 0, pictures = 0;
  bool sawWin = false, sawEnd = false;
  // While the result screen is up: whether the replay bar stood clear of its panel.
  bool barClearOfResult = true;
  double clock = 0;

  bool pollEvents(Engine& e) override {
    ++polls;
    clock += 1.0 / 60;
    for (const auto& k : keysAt[polls]) e.input().setKey(k, true), e.input().setKey(k, false);
    return polls < 20000;  // a replay that never lets go would end the test, not hang it
  }
  void render(Engine& e) override {
    ++pictures;
    Rect bar{}, panel{};
    bool result = false;
    for (const auto& o : e.objects()) {
      if (o->destroyed() || !o->activeInHierarchy()) continue;
      if (o->name == "Level_Complete_Canvas") sawWin = result = true;
      if (o->name == "Replay_State" && o->get<Text>()->text == "END") sawEnd = true;
      if (o->name == "Replay_Panel") bar = o->get<UiRect>()->rect;
      if (o->name == "Win_Panel" || o->name == "Lost_Panel") panel = o->get<UiRect>()->rect;
    }
    const bool overlap = bar.x < panel.x + panel.w && panel.x < bar.x + bar.w &&
                         bar.y < panel.y + panel.h && panel.y < bar.y + bar.h;
    if (result && overlap) barClearOfResult = false;
  }
  bool screenshot(Engine&, const std::string&) override { return false; }
  AudioOut* audio() override { return nullptr; }
  bool openUrl(const std::string&) override { return false; }
  double now() const override { return clock; }
  bool hasWindow() const override { return true; }
};

// A game on a fresh store of its own that has just won story level `level` with a bot, every
// input on its fight tape.
struct WonGame {
  static MemoryStore& fresh(MemoryStore& s) {
    sim::loadEntries(s, sim::freshStore());
    return s;
  }
  MemoryStore store;
  Engine live;
  int frames = 0;
  bool won = false;

  WonGame(std::uint64_t seed, int level, sim::BotStyle style, std::uint64_t botSeed)
      : live({seed, &fresh(store), SKY_ASSET_DIR}) {
    live.log().setSink([](Log::Level, const std::string&) {});
    registerGameScenes(live);
    sim::FightSetup choice;
    choice.level = level;
    sim::chooseFight(live, choice);
    live.switchSceneNow("Play");
    sim::BotPlayer bot(style, botSeed);
    TapeFeeder feeder;
    while (!bot.sight().won && frames < 60 * 120) {
      bot.act(live);
      feeder.beforeFrame(live);
      live.frame();
      ++frames;
    }
    won = bot.sight().won;
  }
};

TEST(SimWatch, TheFightJustWonPlaysAgainAndPaysNothing) {
  WonGame game(77, 1, sim::BotStyle::Newcomer, 5);
  ASSERT_TRUE(game.won);
  MemoryStore& store = game.store;
  Engine& live = game.live;
  const int frames = game.frames;
  const int balls = store.getInt(keys::TOTAL_BALL);
  const int levels = store.getInt(keys::LEVELS);
  ASSERT_TRUE(live.ui().click("Watch_Replay"));
  ASSERT_TRUE(FightTape::deck(live).watchRequested);

  ViewerPlatform viewer;
  viewer.keysAt[1] = {"3"};  // double speed
  // Back once the replay has surely reached its end.
  viewer.keysAt[frames / 2 + 120] = {"Escape"};
  EXPECT_TRUE(watchFightReplay(viewer, live));

  EXPECT_TRUE(viewer.sawWin) << "the replayed fight ends in the same win";
  EXPECT_TRUE(viewer.barClearOfResult) << "the replay bar covered the win screen's rows";
  EXPECT_TRUE(viewer.sawEnd);
  EXPECT_EQ(viewer.polls, frames / 2 + 120);
  EXPECT_FALSE(FightTape::deck(live).watchRequested);
  // The real store was not paid again, and the game still fights where it did.
  EXPECT_EQ(store.getInt(keys::TOTAL_BALL), balls);
  EXPECT_EQ(store.getInt(keys::LEVELS), levels);
  EXPECT_EQ(crossScene(live).this_Level, 1);
  EXPECT_TRUE(live.findWithTag("Player"));
}

TEST(SimWatch, AFightWatchedAfterAnotherGameFoughtIsTheSameFight) {
  WonGame game(91, 2, sim::BotStyle::Skilled, 8);
  ASSERT_TRUE(game.won);
  Engine& live = game.live;
  const int frames = game.frames;
  ASSERT_TRUE(live.ui().click("Watch_Replay"));

  // Meanwhile another game in the process fights a sky line-up on choices of its own.
  MemoryStore otherStore;
  sim::loadEntries(otherStore, sim::freshStore());
  Engine other({5, &otherStore, SKY_ASSET_DIR});
  other.log().setSink([](Log::Level, const std::string&) {});
  registerGameScenes(other);
  sim::FightSetup sky;
  sky.challenge = true;
  ASSERT_TRUE(sim::ladderLineUp(3, 2, sky.lineUp));
  sim::chooseFight(other, sky);
  other.switchSceneNow("Play_PvB_Fly");
  for (int i = 0; i < 200; ++i) other.frame();

  ViewerPlatform viewer;
  viewer.keysAt[1] = {"3"};
  viewer.keysAt[frames / 2 + 120] = {"Escape"};
  EXPECT_TRUE(watchFightReplay(viewer, live));
  EXPECT_TRUE(viewer.sawWin) << "the story fight replays to the same win";
  EXPECT_EQ(crossScene(live).this_Level, 2);
  EXPECT_EQ(crossScene(other).challenge.number_Boss_Spawn_Static, 3);
}

TEST(SimWatch, PauseHoldsTheReplayAndTheWindowClosingEndsIt) {
  MemoryStore store;
  sim::loadEntries(store, sim::freshStore());
  Engine live({3, &store, SKY_ASSET_DIR});
  live.log().setSink([](Log::Level, const std::string&) {});
  registerGameScenes(live);
  sim::FightSetup choice;
  sim::chooseFight(live, choice);
  live.switchSceneNow("Play");
  TapeFeeder feeder;
  for (int i = 0; i < 300; ++i) {
    feeder.beforeFrame(live);
    live.frame();
  }
  ASSERT_TRUE(live.ui().click("PauseGame"));
  ASSERT_TRUE(FightTape::deck(live).tape.valid);
  EXPECT_EQ(FightTape::deck(live).tape.endFrame - FightTape::deck(live).tape.startFrame, 299u);

  // Paused at once: nothing plays, so the end is never reached, and closing the window ends it.
  class Closing : public ViewerPlatform {
   public:
    bool pollEvents(Engine& e) override { return ViewerPlatform::pollEvents(e) && polls < 400; }
  } viewer;
  viewer.keysAt[1] = {"Space"};
  EXPECT_FALSE(watchFightReplay(viewer, live));
  EXPECT_FALSE(viewer.sawEnd);
}

}  // namespace
}  // namespace sky
