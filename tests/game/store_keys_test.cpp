// The saved keys are the file format: their spellings must never drift.
#include <gtest/gtest.h>

#include <set>

#include "engine/store/KeyValueStore.hpp"
#include "fight_world.hpp"
#include "game/core/StoreKeys.hpp"

namespace sky {
namespace {

using keys::FighterKey;

// The expected keys are literals because no single prefix rule yields them: fighter 4 alone uses
// QENRA for LEVEL, QENR for UNLOCK and QEN for EXP. Building them from a shared prefix here would
// hide a drift.
TEST(StoreKeys, IrregularPrefixesAndSpellings) {
  struct Case {
    int fighter;
    FighterKey which;
    const char* key;
  } cases[] = {
      // clang-format off
      { 1, FighterKey::UNLOCK,     "ZUV_UNLOCK"},
      { 1, FighterKey::EXP,        "ZUV_EXP"},
      { 1, FighterKey::HEALTH,     "ZUVO_HEALTH"},
      { 2, FighterKey::EXP,        "KSTL_EXP"},
      { 3, FighterKey::UNLOCK,     "POLD_UNLOCK"},
      { 4, FighterKey::LEVEL,      "QENRA_LEVEL"},
      { 4, FighterKey::UNLOCK,     "QENR_UNLOCK"},
      { 4, FighterKey::EXP,        "QEN_EXP"},
      { 5, FighterKey::KIVA_LEVEL, "B_ZUV_KIVA_LEVEL"},
      { 7, FighterKey::DAME,       "YORQ_DAME"},
      {12, FighterKey::SKILL_3,    "ZUNIK_SKILL_3"},
      // clang-format on
  };
  for (const auto& c : cases) EXPECT_EQ(keys::fighter(c.fighter, c.which), c.key);
  // Ids 0 and 13 lie just outside the roster of 1 to 12 and must give an empty result, not a
  // made-up key.
  EXPECT_FALSE(keys::fighter(0, FighterKey::HEALTH));
  EXPECT_FALSE(keys::fighter(13, FighterKey::HEALTH));
  EXPECT_EQ(keys::bossChallenger(1), "BOSS_CHANLLENGER_1");
  EXPECT_FALSE(keys::bossChallenger(5));
  EXPECT_EQ(keys::questProgress(3), "QuestProgresses3");
  // Quest ids run from 0 to 9, so 10 is the first one refused.
  EXPECT_FALSE(keys::questProgress(10));
  EXPECT_EQ(keys::watchAdsLadder(5), "WyrmWatch5xAdsVal");
}

TEST(StoreKeys, EveryKeyIsDistinct) {
  const auto all = keys::allKeys();
  // The set drops duplicates, so equal sizes prove that no two entries share a spelling.
  const std::set<std::string> unique(all.begin(), all.end());
  EXPECT_EQ(unique.size(), all.size());
  // 34 global, 30 quest and 12 x 11 fighter keys.
  EXPECT_EQ(all.size(), 34u + 30u + 132u);
  for (int q = 0; q <= 9; ++q) {
    EXPECT_TRUE(unique.count(*keys::completedQuest(q)));
    EXPECT_TRUE(unique.count(*keys::claimedBonus(q)));
  }
}

TEST(StoreKeys, EveryKeyTheGameWritesIsListed) {
  // A fresh install, its first menu and a won story fight touch most families of keys.
  test::FightWorld w;
  w.store().setString("pp", "accept");
  w.start("Menu");
  ASSERT_EQ(w.run("wait 2"), 0) << w.err();
  w.story(1);
  w.report(true);
  const auto all = keys::allKeys();
  const std::set<std::string> listed(all.begin(), all.end());
  // Guards the loop below, which would pass on a nearly empty store without proving anything.
  ASSERT_GT(w.store().entries().size(), 40u);
  for (const StoreEntry& e : w.store().entries())
    EXPECT_TRUE(listed.count(e.key)) << e.key << " is written but allKeys() does not list it";
}

TEST(StoreKeys, AdLadderReadsItsOwnDefaultOnAFreshInstall) {
  MemoryStore fresh;
  // With nothing stored, step n reads as n itself, for example 3 for step 3, whereas a plain
  // getInt of a missing key gives 0.
  for (int n = 2; n <= 5; ++n) EXPECT_EQ(keys::readWatchAdsLadder(fresh, n), n);
  // A stored value wins over that default, even when it is smaller.
  fresh.setInt("WyrmWatch3xAdsVal", 1);
  EXPECT_EQ(keys::readWatchAdsLadder(fresh, 3), 1);
  EXPECT_EQ(fresh.getInt("TOTAL_BALL"), 0);
  EXPECT_FALSE(fresh.hasKey("pp"));
}

}  // namespace
}  // namespace sky
