#pragma once
// The boss's fixed numbers: how it guards against each kind of blow and what each kind costs it.
// Read by Boss_Controller::Add_Dame_Player_Hit_Boss; one row per kind.

#include <array>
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
inline constexpr std::array<BossGuardRow, 6> kBossGuard = {{
    // kind draw start upkeep
    {0, 12, 5, 5},    // the player's combo string
    {3, 12, 5, 5},    // a normal blow
    {4, 8, 10, 5},    // the fourth blow of the chain
    {5, 6, 10, 5},    // skill 1
    {6, 25, 10, 10},  // skill 2
    {7, 5, 50, 50},   // skill 3
}};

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
inline constexpr std::array<BossDamageRow, 8> kBossDamage = {{
    // kind x  /  frac   shake  power duration decay gains spark below reaction
    {0, 0, 1, 0.3f, false, 0, 0, 0, false, 0, 1, BossReaction::Hurt},
    {3, 1, 1, 0, true, 0.15f, 0.1f, 4, true, 1, 1, BossReaction::Hurt},
    {4, 1, 1, 0, true, 0.15f, 0.1f, 4, true, 2, 1, BossReaction::Knock},
    {5, 1, 2, 0, true, 0.15f, 0.1f, 4, false, 2, 6, BossReaction::Hurt},
    {6, 3, 1, 0, true, 0.15f, 0.1f, 4, false, 2, 1, BossReaction::Knock},
    {7, 4, 1, 0, true, 0.2f, 0.1f, 3, false, 2, 1, BossReaction::Knock},
    // The special combo's own blows: no show, and death at 0 or below.
    {8, 2, 1, 0, false, 0, 0, 0, false, 0, 1, BossReaction::None},
    {9, 6, 1, 0, false, 0, 0, 0, false, 0, 1, BossReaction::None},
}};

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
