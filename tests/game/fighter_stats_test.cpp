// The fighter's rules that the shop's page and the fight share: start figures and combat power
// from stored levels (up to the largest and most negative levels a store can hold), the
// base-form rule, and the shop's form captions made from the fight's form numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "engine/store/KeyValueStore.hpp"
#include "fighter_world.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/fight/player/FighterStats.hpp"
#include "game/fight/player/PlayerTables.hpp"
#include "game/shop/ShopTables.hpp"
#include "game/shop/Upgrades_Shop.hpp"
#include "shop_support.hpp"

namespace sky {
namespace {

using namespace fight;

constexpr int kMax = INT_MAX;
constexpr int kMin = INT_MIN;

TEST(FighterStats, StartFiguresAndCombatPowerFromStoredLevels) {
  struct Case {
    const char* what;
    int health, mana, dame, level;
    long long startHealth, startDamage, energy, power;
  } cases[] = {
      {"a fresh fighter", 0, 0, 0, 0, 700, 30, 100, 0},
      {"fighter 5 as first set up", 150, 50, 200, 0, 5200, 430, 150, 83500},
      {"level 10, health and damage 20", 20, 0, 20, 10, 2800, 470, 200, 23700},
      {"only the health level at the top", kMax, 0, 0, 0, 64424510110, 30, 100, 322122547050},
      {"only the fighter level at the top", 0, 0, 0, kMax, 322122547750, 85899345910, 21474836570,
       3328599652850},
      {"every level at the top", kMax, kMax, kMax, kMax, 386547057160, 90194313204, 23622320217,
       4595615004580},
      {"every level at the bottom", kMin, kMin, kMin, kMin, -386547055940, -90194313186,
       -23622320028, -4595615006720},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(startHealth(c.health, c.level), c.startHealth) << c.what;
    EXPECT_EQ(startDamage(c.dame, c.level), c.startDamage) << c.what;
    EXPECT_EQ(energyFigure(c.mana, c.level), c.energy) << c.what;
    EXPECT_EQ(combatPower(c.health, c.mana, c.dame, c.level), c.power) << c.what;
    // The base figure is the transformed one with only the bought health and damage counted.
    EXPECT_EQ(formCombatPower(c.mana, c.level, kHealthPerLevel * static_cast<long long>(c.health),
                              kDamagePerLevel * static_cast<long long>(c.dame)),
              c.power)
        << c.what;
  }
  // Kept in an int, a figure past the int's range stops at its end.
  EXPECT_EQ(clampedInt(startHealth(kMax, kMax)), kMax);
  EXPECT_EQ(clampedInt(combatPower(kMin, kMin, kMin, kMin)), kMin);
  EXPECT_EQ(clampedInt(combatPower(150, 50, 200, 0)), 83500);
}

TEST(FighterStats, TransformedCombatPowerCountsTheFormsWholeHealthAndDamage) {
  struct Case {
    int mana, level;
    long long health, damage, power;
  } cases[] = {
      {0, 10, 13800, 2820, 451100},  // form 5 of fighter 1 at level 10, health and damage 20
      {0, 0, 1700, 60, 16300},       // form 1 of a fresh fighter 1
      {kMax, kMax, kMax, kMax, 4005057001655},
      {kMin, kMin, kMin, kMin, -4005057003520},
  };
  for (const auto& c : cases)
    EXPECT_EQ(formCombatPower(c.mana, c.level, c.health, c.damage), c.power) << c.health;
  // A form's own figures, from start figures already held to the int.
  EXPECT_EQ(formHealth(2800, 10000), 12800);
  EXPECT_EQ(formDamage(470, 7), 3290);
  EXPECT_EQ(formHealth(kMax, 70000), 2147553647);
  EXPECT_EQ(formDamage(kMax, 20), 42949672940);
  EXPECT_EQ(formDamage(kMin, 20), -42949672960);
}

TEST(FighterStats, ChargeRateFromCapacityAndLevels) {
  EXPECT_FLOAT_EQ(chargeRate(250, 0, 0), 1.0f);
  EXPECT_NEAR(chargeRate(400, 0, 10), 1.34f, 1e-5);
  // The levels' sum passes the int's range without wrapping round to a negative rate.
  EXPECT_GT(chargeRate(250, kMax, kMax), 1.f);
  EXPECT_LT(chargeRate(250, kMin, kMin), 1.f);
}

TEST(FighterStats, ReadsEveryStoredLevelOfOneFighter) {
  MemoryStore store;
  using K = keys::FighterKey;
  const std::pair<K, int> stored[] = {
      {K::UNLOCK, 1},  {K::HEALTH, kMax}, {K::MANA, 7},  {K::DAME, kMin},    {K::SKILL_1, 2},
      {K::SKILL_2, 3}, {K::SKILL_3, 4},   {K::COMBO, 5}, {K::KIVA_LEVEL, 6}, {K::LEVEL, 25}};
  for (const auto& [k, v] : stored) store.setInt(*keys::fighter(9, k), v);
  store.setInt(*keys::fighter(8, K::HEALTH), 99);  // another fighter's key is not read

  const FighterLevels lv = readFighterLevels(store, 9);
  EXPECT_EQ(lv.unlock, 1);
  EXPECT_EQ(lv.health, kMax);
  EXPECT_EQ(lv.mana, 7);
  EXPECT_EQ(lv.dame, kMin);
  EXPECT_EQ(lv.skill1, 2);
  EXPECT_EQ(lv.skill2, 3);
  EXPECT_EQ(lv.skill3, 4);
  EXPECT_EQ(lv.combo, 5);
  EXPECT_EQ(lv.kivaLevel, 6);
  EXPECT_EQ(lv.level, 25);
  EXPECT_EQ(readFighterLevels(store, 1).health, 0) << "absent keys read 0";
  EXPECT_EQ(readFighterLevels(store, 13).health, 0) << "off the roster";
}

TEST(FighterStats, FightersFiveToTwelveStoreOneForTheirBaseForm) {
  for (int i = 1; i <= keys::kFighterCount; ++i) {
    EXPECT_EQ(storedBaseForm(i), i >= 5 ? 1 : 0) << i;
    // The shop's ladder is the base, then every form the fight has.
    EXPECT_EQ(shop::topFormLevel(i), storedBaseForm(i) + formCount(i)) << i;
  }
  EXPECT_EQ(storedBaseForm(0), 0);
  EXPECT_EQ(storedBaseForm(13), 0);

  struct Case {
    int index, stored, unlocked, form;
  } cases[] = {
      {1, 0, 0, 0},  {1, 6, 6, 6},       {1, 20, 20, 8},  // past the top: the top form
      {5, 0, -1, 0},                                      // locked: shown in its base form
      {5, 1, 0, 0},  {5, 9, 8, 8},       {6, 4, 3, 3},
      {7, 6, 5, 5},  {1, kMax, kMax, 8}, {5, kMin, kMin, 0},  // no step past the int's range
      {13, 3, 3, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(formsUnlocked(c.index, c.stored), c.unlocked) << c.index << " at " << c.stored;
    EXPECT_EQ(fightForm(c.index, c.stored), c.form) << c.index << " at " << c.stored;
  }
}

// The one form whose shop caption does not show the fight's figure.
constexpr int kMorvex = 7;
constexpr int kMorvexSecondForm = 3;  // stored level: base 1, "KVX-1" 2, "KVX-2" 3

TEST(FormCaptions, ShopCaptionsComeFromTheFightsFormNumbersWithOneListedException) {
  for (int i = 1; i <= keys::kFighterCount; ++i)
    for (const shop::FormRow& r : shop::formLadderOf(i)) {
      const std::string what = std::to_string(i) + " level " + std::to_string(r.level);
      // A locked fighter's level 0 previews its top form; otherwise level = base + form.
      const int form = r.level < storedBaseForm(i) ? formCount(i) : r.level - storedBaseForm(i);
      const auto n = formNumbers(i, form);
      ASSERT_TRUE(n) << what;
      const FormCaptions c = formCaptions(i, r.level);
      EXPECT_EQ(c.damage, "Dmg: X" + std::to_string(n->dameFactor)) << what;
      EXPECT_EQ(c.health, "HP: +" + std::to_string(n->healthBonus)) << what;
      if (i == kMorvex && r.level == kMorvexSecondForm) continue;  // below
      EXPECT_EQ(c.energy, "Ki: " + std::to_string(n->capacity) + "%") << what;
    }

  ASSERT_EQ(std::size(shop::kShownEnergyExceptions), 1u);
  const shop::ShownEnergyRow& x = shop::kShownEnergyExceptions[0];
  EXPECT_EQ(x.fighter, kMorvex);
  EXPECT_EQ(x.level, kMorvexSecondForm);
  EXPECT_EQ(formCaptions(kMorvex, kMorvexSecondForm).energy, "Ki: 400%");
  const KivarForm* f = kivarForm(kMorvex, 2);
  ASSERT_TRUE(f);
  EXPECT_STREQ(f->label, "KVX-2");
  EXPECT_EQ(f->capacity, 500) << "the fight gives the form 500";
}

TEST(FormCaptions, CaptionsReadAsThePageShowsThem) {
  struct Case {
    int index, level;
    const char *damage, *health, *energy;
  } cases[] = {
      {1, 0, "Dmg: X1", "HP: +0", "Ki: 250%"},       {4, 8, "Dmg: X10", "HP: +25000", "Ki: 500%"},
      {5, 0, "Dmg: X12", "HP: +30000", "Ki: 500%"},  {5, 1, "Dmg: X2", "HP: +500", "Ki: 350%"},
      {6, 0, "Dmg: X14", "HP: +50000", "Ki: 500%"},  {6, 1, "Dmg: X3", "HP: +5000", "Ki: 450%"},
      {9, 3, "Dmg: X9", "HP: +15000", "Ki: 400%"},   {12, 6, "Dmg: X20", "HP: +70000", "Ki: 600%"},
      {1, 40, "Dmg: X10", "HP: +25000", "Ki: 500%"},  // past the top: the top row
  };
  for (const Case& c : cases) {
    const FormCaptions got = formCaptions(c.index, c.level);
    EXPECT_EQ(got.damage, c.damage) << c.index << " at " << c.level;
    EXPECT_EQ(got.health, c.health) << c.index << " at " << c.level;
    EXPECT_EQ(got.energy, c.energy) << c.index << " at " << c.level;
  }
  EXPECT_EQ(formCaptions(0, 0).damage, "");
  EXPECT_EQ(formCaptions(13, 0).damage, "");
}

TEST(FighterStats, ShopPageWithTheLargestStoredLevelsShowsFiguresHeldToTheInt) {
  test::ShopWorld w({{"CHARACTER_SELECT", 1},
                     {"ZUVO_HEALTH", kMax},
                     {"ZUVO_MANA", kMax},
                     {"ZUVO_DAME", kMax},
                     {"ZUVO_LEVEL", kMax}});
  w.open();
  Upgrades_Shop& s = w.shop();
  EXPECT_EQ(test::text(s.combat_Power_Text), "CP. " + std::to_string(kMax));
  for (Text* t : s.current_Level_Ability_Text) EXPECT_EQ(test::text(t), std::to_string(kMax));
}

TEST(FighterStats, ShopPageWithTheMostNegativeStoredLevelsShowsFiguresHeldToTheInt) {
  test::ShopWorld w({{"CHARACTER_SELECT", 1},
                     {"ZUVO_HEALTH", kMin},
                     {"ZUVO_MANA", kMin},
                     {"ZUVO_DAME", kMin},
                     {"ZUVO_LEVEL", kMin}});
  w.open();
  Upgrades_Shop& s = w.shop();
  // The figures are held at the int's bottom and shown as none: a page never shows a minus.
  EXPECT_EQ(s.character_Combat_Power, kMin);
  EXPECT_EQ(test::text(s.combat_Power_Text), "CP. 0");
  for (Text* t : s.current_Level_Ability_Text) EXPECT_EQ(test::text(t), "0");
}

TEST(FighterStats, FightFromTheLargestAndMostNegativeStoredLevelsStartsWithFiguresHeldToTheInt) {
  using K = keys::FighterKey;
  for (const int v : {kMax, kMin}) {
    test::FightWorld w;
    for (K k : {K::HEALTH, K::MANA, K::DAME, K::LEVEL, K::KIVA_LEVEL, K::SKILL_1, K::SKILL_2,
                K::SKILL_3, K::COMBO})
      w.store().setInt(*keys::fighter(1, k), v);
    PlayerController& p = test::readyFighter(w);
    EXPECT_EQ(p.start_Health, v);
    EXPECT_EQ(p.current_Player_Health, v);
    EXPECT_EQ(p.start_Dame_Player, v);
    EXPECT_EQ(p.combat_power_Value, v);
    EXPECT_EQ(p.combat_power_Text->text, std::to_string(std::max(v, 0)));  // shown as none
    EXPECT_EQ(p.score_Level_Kivar, v == kMax ? kMax - 4 : 0);
    w.frames(60);
  }
}

}  // namespace
}  // namespace sky
