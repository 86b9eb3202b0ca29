// Starting progress on a fresh install, and the one-off upgrades of stores from older versions.
#include "game/core/First_Log_Game.hpp"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/Engine.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "support/FirstLaunchValues.hpp"

namespace sky {
namespace {

// Counts writes so a test can see that a step wrote nothing.
class CountingStore : public KeyValueStore {
 public:
  MemoryStore inner;
  // Counts calls, so setting a key to the value it already has is a write too. Reads and flushes
  // are not counted.
  int writes = 0;
  std::int32_t getInt(const std::string& k, std::int32_t d) const override {
    return inner.getInt(k, d);
  }
  void setInt(const std::string& k, std::int32_t v) override { ++writes, inner.setInt(k, v); }
  std::string getString(const std::string& k) const override { return inner.getString(k); }
  void setString(const std::string& k, const std::string& v) override {
    ++writes, inner.setString(k, v);
  }
  bool hasKey(const std::string& k) const override { return inner.hasKey(k); }
  bool flush() override { return inner.flush(); }
  std::vector<StoreEntry> entries() const override { return inner.entries(); }
};

// Stands for one launch: a new engine is built on the given store and gone at the end, while the
// store lives on for the next call. No frame is run, so what the tests see was done while the
// scene was made.
void createScene(KeyValueStore& store) {
  Engine engine({1, &store, SKY_ASSET_DIR});
  engine.registerScene("Boot", [](Engine& e) { e.create("First_Log_Game").add<First_Log_Game>(); });
  engine.switchSceneNow("Boot");
}

std::map<std::string, std::int32_t> asMap(const KeyValueStore& s) {
  std::map<std::string, std::int32_t> m;
  // std::get throws if an entry holds a string, so the comparison also requires that a fresh
  // install stores integers and nothing else.
  for (const auto& e : s.entries()) m[e.key] = std::get<std::int32_t>(e.value);
  return m;
}

TEST(FirstLogGame, FreshInstallHoldsExactlyTheStartingValues) {
  MemoryStore store;
  createScene(store);
  // Whole maps are compared, so an extra key fails as surely as a missing or wrong one.
  EXPECT_EQ(asMap(store), test::freshInstallValues());
  EXPECT_FALSE(store.hasKey("pp"));
  EXPECT_FALSE(store.hasKey("MUTE"));
  EXPECT_GE(store.flushCount(), 1) << "the set-up is flushed";
}

TEST(FirstLogGame, SecondCreationWritesNothing) {
  CountingStore store;
  createScene(store);
  // The first creation is expected to write, so the count starts again before the second.
  store.writes = 0;
  createScene(store);
  EXPECT_EQ(store.writes, 0);
}

TEST(FirstLogGame, FighterSevenFormRepair) {
  struct Case {
    int stored, expected;
  } cases[] = {{8, 6}, {6, 6}, {5, 5}, {0, 0}};
  for (const auto& c : cases) {
    MemoryStore store;
    createScene(store);  // an install of an older version...
    // Putting the flag back to 0 opens the one-off repair again. A stored 8 comes down to 6, while
    // 6, 5 and 0 stay.
    store.setInt("SET_NEW_YORQ", 0);
    store.setInt("YORQ_KIVA_LEVEL", c.stored);
    createScene(store);
    EXPECT_EQ(store.getInt("YORQ_KIVA_LEVEL"), c.expected) << c.stored;
    EXPECT_EQ(store.getInt("SET_NEW_YORQ"), 1);
    // Once the flag is set the repair never runs again.
    store.setInt("YORQ_KIVA_LEVEL", 9);
    createScene(store);
    EXPECT_EQ(store.getInt("YORQ_KIVA_LEVEL"), 9);
  }
}

TEST(FirstLogGame, ChallengeFloorRepairsZeroOnEveryLaunch) {
  MemoryStore store;
  createScene(store);
  // The store is already set up at this point, so the repair of 0 cannot hang on a first-launch
  // flag.
  store.setInt("BOSS_CHANLLENGER_3", 0);
  store.setInt("BOSS_CHANLLENGER_2", 4);
  store.setInt("BOSS_CHANLLENGER_1", -2);
  createScene(store);
  EXPECT_EQ(store.getInt("BOSS_CHANLLENGER_3"), 1);
  EXPECT_EQ(store.getInt("BOSS_CHANLLENGER_2"), 4);
  EXPECT_EQ(store.getInt("BOSS_CHANLLENGER_1"), -2) << "only exactly 0 is repaired";
}

TEST(FirstLogGame, OlderStoreGetsNewFightersAndTheUnlockPatternButKeepsProgress) {
  MemoryStore store;
  // A store from a version that knew only fighters 1 to 4.
  store.setInt("FIRST_LOG_GAME", 1);
  // This flag marks fighter 4's step as done although no QENRA_HEALTH is stored, so its absence at
  // the end proves the step was skipped.
  store.setInt("QENRA_SET_ABLITY", 1);
  store.setInt("TOTAL_BALL", 777);
  store.setInt("ZUVO_HEALTH", 25);
  store.setInt("B_ZUV_UNLOCK", 1);
  store.setInt("HUDLO_OZZO_SET_ABLITY", -1);  // negative counts as not set
  createScene(store);
  EXPECT_EQ(store.getInt("TOTAL_BALL"), 777);
  EXPECT_EQ(store.getInt("ZUVO_HEALTH"), 25);
  EXPECT_FALSE(store.hasKey("LEVELS")) << "the first-launch step does not run again";
  EXPECT_EQ(store.getInt("B_ZUV_UNLOCK"), 0) << "the unlock flags are reset to the pattern";
  EXPECT_EQ(store.getInt("ZUV_UNLOCK"), 1);
  EXPECT_EQ(store.getInt("QENR_UNLOCK"), 1);
  // The store held no set-up flag for NUVIK or ZUNIK, and a negative one for HUDLO_OZZO, so these
  // steps run now and write starting values.
  EXPECT_EQ(store.getInt("NUVIK_DAME"), 700);
  EXPECT_EQ(store.getInt("HUDLO_HEALTH"), 600);
  EXPECT_EQ(store.getInt("HUDLO_OZZO_SET_ABLITY"), 1);
  EXPECT_EQ(store.getInt("ZUNIK_MANA"), 250);
  EXPECT_FALSE(store.hasKey("QENRA_HEALTH")) << "fighter 4's step had already run";
}

}  // namespace
}  // namespace sky
