#pragma once
// One fight played headless by a bot: a fresh engine on an in-memory store that holds the
// fighter's progress, the story level or challenge line-up set up as its menu would set it, and
// the bot on the controls until a result screen comes up (or the time runs out). Each fight has
// an engine, a store and cross-scene values of its own, so fights may be played on several
// threads at once.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.hpp"
#include "game/sim/BotPlayer.hpp"

namespace sky {
class Engine;
}

namespace sky::sim {

// Registers the game's scenes on a fight's engine (the program passes registerGameScenes).
using SceneRegistrar = std::function<void(Engine&)>;

// A challenge fight: the line-up of bosses and what the challenge screen's button selects for it.
struct LineUp {
  int ladder = 1;  // 1..4 bosses in a row
  int level = 1;   // the level of that ladder
  int health = 1000, damage = 30;
  int balls = 20, points = 5, dp = 3;
  std::vector<std::string> bossPaths;
};

// Level `level` of challenge ladder `ladder` as the challenge screen selects it; false when the
// ladder has no such level.
bool ladderLineUp(int ladder, int level, LineUp& out);

struct FightSetup {
  bool challenge = false;  // false: the story level `level`
  int level = 1;
  LineUp lineUp;
  std::vector<StoreEntry> store;  // the progress the fight starts from (the whole store)
  BotStyle style = BotStyle::Newcomer;
  std::uint64_t gameSeed = 12345;  // the game's random source
  std::uint64_t botSeed = 1;       // the bot's own
  int maxSeconds = 600;            // a fight still on after this is cut, and undecided
  std::string assetDir = SKY_ASSET_DIR;
  std::ostream* record = nullptr;  // when set, the fight is written here as a recording
  SceneRegistrar registerScenes;   // required
  std::string recordAs;            // the program the recording names as its writer
};

struct FightOutcome {
  bool won = false;
  bool timedOut = false;  // cut at maxSeconds: neither won nor lost
  int frames = 0;         // logic frames until the fight was decided
  int damageTaken = 0;    // health lost, as the fighter's bar numbers fell
  int energySpent = 0;    // energy used, as the energy number fell
  int bossHealthLeftPercent = 0;
  // The store as the fight left it (rewards paid on a win).
  std::vector<StoreEntry> storeAfter;
};

// A fresh install's store: what the first launch writes.
std::vector<StoreEntry> freshStore();

// Sets the cross-scene choices the menus would set in `engine`, for `setup`.
void chooseFight(Engine& engine, const FightSetup& setup);
// Back to nothing chosen.
void clearFightChoices(Engine& engine);

FightOutcome playFight(const FightSetup& setup);

void loadEntries(KeyValueStore& store, const std::vector<StoreEntry>& entries);

}  // namespace sky::sim
