#include "game/sim/FightRun.hpp"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "engine/core/Engine.hpp"
#include "engine/core/Recording.hpp"
#include "game/challenge/ChallengeLadders.hpp"
#include "game/challenge/Challenger_Boss_Controller.hpp"
#include "game/core/CrossScene.hpp"
#include "game/core/First_Log_Game.hpp"
#include "game/fight/FightRules.hpp"
#include "game/fight/match/FightTemplates.hpp"
#include "game/fight/match/GameController.hpp"
#include "game/sim/FightProbe.hpp"

namespace sky::sim {

bool ladderLineUp(int ladder, int level, LineUp& out) {
  const ChallengeLevel c = challengeLevel(ladder, level);
  if (!c.exists) return false;
  static const std::vector<std::string> paths = challengeBossResourceNames();
  // The reset empties bossPaths, so a LineUp can be used again without the old bosses staying in
  // front. A missing level returns before this and leaves out as it was.
  out = LineUp{};
  out.ladder = ladder, out.level = level;
  out.health = c.health, out.damage = c.damage;
  out.balls = c.balls, out.points = c.points, out.dp = c.dp;
  for (int i = 0; i < c.bossCount; ++i) {
    // An entry outside the name list becomes an empty path, so the line-up keeps its boss count. A
    // negative entry turns into a huge unsigned number and takes the same way.
    const auto entry = static_cast<std::size_t>(c.bosses[static_cast<std::size_t>(i)]);
    out.bossPaths.push_back(entry < paths.size() ? paths[entry] : std::string());
  }
  return true;
}

// Entries are written over what the store holds, and other keys stay, so a caller who wants an
// exact copy must pass an empty store.
void loadEntries(KeyValueStore& store, const std::vector<StoreEntry>& entries) {
  for (const StoreEntry& e : entries) {
    if (const auto* i = std::get_if<std::int32_t>(&e.value))
      store.setInt(e.key, *i);
    else
      store.setString(e.key, std::get<std::string>(e.value));
  }
}

std::vector<StoreEntry> freshStore() {
  // The install scene is built once, on the first call, and later calls get a copy of its result.
  // No frame is run, so the entries are those written while the scene is built.
  static const std::vector<StoreEntry> fresh = [] {
    MemoryStore store;
    Engine engine({1, &store, SKY_ASSET_DIR});
    engine.registerScene("Install",
                         [](Engine& e) { e.create("First_Log_Game").add<First_Log_Game>(); });
    engine.switchSceneNow("Install");
    return store.entries();
  }();
  return fresh;
}

void clearFightChoices(Engine& engine) {
  crossScene(engine).clear();
}

void chooseFight(Engine& engine, const FightSetup& setup) {
  clearFightChoices(engine);
  if (setup.challenge) {
    const LineUp& l = setup.lineUp;
    fight::setArena(engine, fight::Arena::Fly);
    Challenger_Boss_Controller::selectChallenge(engine, l.level, l.health, l.damage, l.balls,
                                                l.points, l.dp, l.bossPaths);
  } else {
    fight::setArena(engine, fight::Arena::Ground);
    crossScene(engine).this_Level = setup.level;
  }
}

FightOutcome playFight(const FightSetup& setup) {
  if (!setup.registerScenes) throw std::invalid_argument("playFight: no scenes to play in");
  FightOutcome out;
  MemoryStore store;
  loadEntries(store, setup.store);
  Engine engine({setup.gameSeed, &store, setup.assetDir});
  engine.log().setSink([](Log::Level, const std::string&) {});  // the fight's chatter
  setup.registerScenes(engine);
  chooseFight(engine, setup);
  const char* scene = setup.challenge ? "Play_PvB_Fly" : "Play";
  std::unique_ptr<Recorder> recorder;
  if (setup.record) {
    Recording header;
    header.program = setup.recordAs;
    header.build = SKY_VERSION;
    header.seed = setup.gameSeed;
    header.scene = scene;
    header.choices = saveFightChoices(engine);
    header.store = setup.store;
    recorder = std::make_unique<Recorder>(engine, *setup.record, std::move(header), fightProbe());
  }
  engine.switchSceneNow(scene);

  BotPlayer bot(setup.style, setup.botSeed);
  const int maxFrames = setup.maxSeconds * 60;
  int lastHealth = -1, lastEnergy = -1;
  bool decided = false;
  for (int frame = 0;; ++frame) {
    bot.act(engine);
    const FightSight& s = bot.sight();
    if (s.fightScene) {
      if (lastHealth >= 0 && s.myHealth < lastHealth) out.damageTaken += lastHealth - s.myHealth;
      if (lastEnergy >= 0 && s.energy < lastEnergy) out.energySpent += lastEnergy - s.energy;
      lastHealth = s.myHealth, lastEnergy = s.energy;
      if (s.decided && !decided) {
        decided = true;
        out.frames = frame;
      }
      if (s.won || s.lost) {
        out.won = s.won;
        if (s.bossHealthMax > 0)
          out.bossHealthLeftPercent = bossHealthLeftPercent(s.bossHealth, s.bossHealthMax);
        break;
      }
    }
    if (frame >= maxFrames) {
      out.timedOut = true;
      out.frames = frame;
      if (s.bossHealthMax > 0)
        out.bossHealthLeftPercent = bossHealthLeftPercent(s.bossHealth, s.bossHealthMax);
      break;
    }
    if (recorder) recorder->beforeFrame();
    engine.frame();
    if (recorder) recorder->afterFrame();
  }
  if (recorder) recorder->finish();
  out.storeAfter = store.entries();
  return out;
}

}  // namespace sky::sim
