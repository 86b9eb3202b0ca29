#pragma once
// The boss's fixed numbers: how it guards against each kind of blow and what each kind costs it.
// Read by Boss_Controller (blows, the guard, its strength in a line-up, its charging speed) and
// by the boss templates (the sound clips); one row per kind, place or ceiling.

#include <cstddef>
#include <iterator>
#include <optional>

namespace sky {

// Guard against the player's blows: the draw that opens a guard (a 2 opens it), the energy the
// guard costs to raise, and what each blow costs while it stands.
struct BossGuardRow {
  int kind;
  int drawTop;  // the guard draw is 1..drawTop
  int startCost;
  int upkeepCost;
};
// clang-format off
inline constexpr BossGuardRow kBossGuard[] = {
    // kind draw start upkeep
    {0,    12,  5,    5},   // the player's combo string
    {3,    12,  5,    5},   // a normal blow
    {4,     8, 10,    5},   // the fourth blow of the chain
    {5,     6, 10,    5},   // skill 1
    {6,    25, 10,   10},   // skill 2
    {7,     5, 50,   50},   // skill 3
};
// clang-format on
// Every blow of the hurt-box can be guarded: kinds 0 and 3..7.
inline constexpr std::size_t kGuardedKinds = 6;
static_assert(std::size(kBossGuard) == kGuardedKinds);

enum class BossReaction { None, Hurt, Knock };

// What an unguarded blow does. Health lost is D * times / divideBy in whole numbers; kind 0
// takes 0.3 of D in single precision, the fraction dropped.
struct BossDamageRow {
  int kind;
  int times, divideBy;
  float fraction;  // > 0: health lost is (int)(D * fraction)
  bool shake;
  float shakePower, shakeDuration, shakeDecay;
  bool playerGainsEnergy;
  int spark;       // 0 none, 1 normal, 2 heavy
  int deathBelow;  // dies when health < deathBelow
  BossReaction reaction;
};
// clang-format off
inline constexpr BossDamageRow kBossDamage[] = {
    // kind x  /  frac   shake  power  duration decay gains  spark below reaction
    {0,    0, 1, 0.3f, false, 0,     0,       0,    false, 0,    1,    BossReaction::Hurt},
    {3,    1, 1, 0,    true,  0.15f, 0.1f,    4,    true,  1,    1,    BossReaction::Hurt},
    {4,    1, 1, 0,    true,  0.15f, 0.1f,    4,    true,  2,    1,    BossReaction::Knock},
    {5,    1, 2, 0,    true,  0.15f, 0.1f,    4,    false, 2,    6,    BossReaction::Hurt},
    {6,    3, 1, 0,    true,  0.15f, 0.1f,    4,    false, 2,    1,    BossReaction::Knock},
    {7,    4, 1, 0,    true,  0.2f,  0.1f,    3,    false, 2,    1,    BossReaction::Knock},
    // The special combo's own blows: no show, and death at 0 or below.
    {8,    2, 1, 0,    false, 0,     0,       0,    false, 0,    1,    BossReaction::None},
    {9,    6, 1, 0,    false, 0,     0,       0,    false, 0,    1,    BossReaction::None},
};
// clang-format on
// The hurt-box's six kinds and the special combo's two.
inline constexpr std::size_t kDamageKinds = 8;
static_assert(std::size(kBossDamage) == kDamageKinds);

// Health and damage multipliers by the boss's place in a challenge line-up; a story boss, and
// the first of a line-up, take the first row.
struct LineUpScaleRow {
  int place;
  float health, damage;
};
// clang-format off
inline constexpr LineUpScaleRow kLineUpScale[] = {
    // place health damage
    {1,      1.5f,  1.0f},
    {2,      2.0f,  1.2f},
    {3,      3.0f,  1.4f},
    {4,      4.0f,  1.6f},
};
// clang-format on
inline constexpr int kLineUpPlaces = 4;
static_assert(std::size(kLineUpScale) == kLineUpPlaces);

constexpr const LineUpScaleRow& bossLineUpScale(int place) {
  return place >= 1 && place <= kLineUpPlaces ? kLineUpScale[place - 1] : kLineUpScale[0];
}

// Energy gained per frame of charging, by the boss's energy ceiling; any other ceiling charges 1
// a frame.
struct ChargeRateRow {
  int maxEnergy;
  float perFrame;
};
// clang-format off
inline constexpr ChargeRateRow kChargeRates[] = {
    // ceiling perFrame
    {300,      1.2f},
    {350,      1.4f},
    {400,      1.6f},
    {450,      1.8f},
    {500,      2.0f},
};
// clang-format on
inline constexpr std::size_t kChargeCeilings = 5;
static_assert(std::size(kChargeRates) == kChargeCeilings);

constexpr float bossChargeRate(int maxEnergy) {
  for (const ChargeRateRow& r : kChargeRates)
    if (r.maxEnergy == maxEnergy) return r.perFrame;
  return 1;
}

// Rows in order: the place or key each reader looks up stands in its own row.
constexpr bool bossTablesInOrder() {
  for (int i = 0; i < kLineUpPlaces; ++i)
    if (kLineUpScale[i].place != i + 1) return false;
  for (std::size_t i = 1; i < std::size(kBossDamage); ++i)
    if (kBossDamage[i].kind <= kBossDamage[i - 1].kind) return false;
  for (std::size_t i = 1; i < std::size(kBossGuard); ++i)
    if (kBossGuard[i].kind <= kBossGuard[i - 1].kind) return false;
  return true;
}
static_assert(bossTablesInOrder());

inline std::optional<BossGuardRow> bossGuardRow(int kind) {
  for (const auto& r : kBossGuard)
    if (r.kind == kind) return r;
  return std::nullopt;
}

inline std::optional<BossDamageRow> bossDamageRow(int kind) {
  for (const auto& r : kBossDamage)
    if (r.kind == kind) return r;
  return std::nullopt;
}

// The boss's sound clips, by the index in clip_Audi_Boss that its actions play (a template holds
// at least these twelve).
enum class BossClip : std::size_t {
  Entrance,
  Punch,
  Sword,
  Skill1,
  Launch,  // a projectile leaves
  BigHit,  // death, and the hit that ends a beam
  Beam,
  Combo,
  SecondPunch,
  Guard,
  Blade,
  Dash,
  Count
};

struct BossClipRow {
  BossClip clip;
  const char* name;
};
// clang-format off
inline constexpr BossClipRow kBossClips[] = {
    {BossClip::Entrance,    "boss_entrance"},
    {BossClip::Punch,       "boss_punch"},
    {BossClip::Sword,       "boss_sword"},
    {BossClip::Skill1,      "boss_skill"},
    {BossClip::Launch,      "boss_ball"},
    {BossClip::BigHit,      "boss_big_hit"},
    {BossClip::Beam,        "boss_beam"},
    {BossClip::Combo,       "boss_combo"},
    {BossClip::SecondPunch, "boss_punch"},
    {BossClip::Guard,       "boss_guard"},
    {BossClip::Blade,       "boss_blade"},
    {BossClip::Dash,        "boss_dash"},
};
// clang-format on
static_assert(std::size(kBossClips) == static_cast<std::size_t>(BossClip::Count));

// Every clip row sits at its own index.
constexpr bool bossClipsInOrder() {
  for (std::size_t i = 0; i < std::size(kBossClips); ++i)
    if (static_cast<std::size_t>(kBossClips[i].clip) != i) return false;
  return true;
}
static_assert(bossClipsInOrder());

}  // namespace sky
