#pragma once
// The fighter's rules in one place: what its stored levels make of it, its combat power, and how
// its stored form level counts. The shop's page shows these figures and the fight plays with
// them; both, and the tools that reason about a fighter, read them from here.
//
// Every sum is taken in 64 bits. The store holds 32-bit values, so for any levels it can hold
// (damaged or edited ones included) no step can overflow; a figure is clamped into an int only
// where it is shown or kept in an int field (clampedInt).

#include <algorithm>
#include <climits>
#include <optional>

#include "game/core/ClampedInt.hpp"

namespace sky {
class KeyValueStore;
}

namespace sky::fight {

// ---- Stored levels ----

// A fighter's stored levels, as its keys ("_UNLOCK", "_HEALTH", "_MANA", ...) hold them.
struct FighterLevels {
  int unlock = 0;
  int health = 0, mana = 0, dame = 0;
  int skill1 = 0, skill2 = 0, skill3 = 0, combo = 0;
  int kivaLevel = 0;  // the stored form level, before the base-form rule below
  int level = 0;      // the fighter level
};

// The stored levels of fighter 1..12; every absent key reads 0, and so does every level of an
// index off the roster.
FighterLevels readFighterLevels(const KeyValueStore& store, int index);

// Copies the levels into the fields of the same names that the shop's page and the fighter
// both keep (the unlock flag is the shop's alone and stays with the caller).
template <class Holder>
void holdLevels(Holder& h, const FighterLevels& lv) {
  h.current_Health_Level = lv.health;
  h.current_Mana_Level = lv.mana;
  h.current_Dame_Level = lv.dame;
  h.current_Skill_1_Level = lv.skill1;
  h.current_Skill_2_Level = lv.skill2;
  h.current_Skill_3_Level = lv.skill3;
  h.current_Combo_Level = lv.combo;
  h.current_Kiva_Level = lv.kivaLevel;
  h.character_Level = lv.level;
}

using ::sky::clampedInt;

// ---- Start figures ----

// What one bought level of health, energy or damage adds.
inline constexpr int kHealthPerLevel = 30;
inline constexpr int kEnergyPerLevel = 1;
inline constexpr int kDamagePerLevel = 2;

// Health before any form's bonus: 700, 150 a fighter level, 30 a health level.
constexpr long long startHealth(int healthLevel, int fighterLevel) {
  return 700 + 150LL * fighterLevel + 1LL * kHealthPerLevel * healthLevel;
}

// Damage before any form's factor: 30, 40 a fighter level, 2 a damage level.
constexpr long long startDamage(int dameLevel, int fighterLevel) {
  return 30 + 40LL * fighterLevel + 1LL * kDamagePerLevel * dameLevel;
}

// The energy figure of a fighter's page: 100, 10 a fighter level, 1 an energy level. A fight
// does not fill the fighter to it: every fight starts at kStartEnergy, and the same levels set
// how fast the fighter charges (chargeRate).
constexpr long long energyFigure(int manaLevel, int fighterLevel) {
  return 100 + 10LL * fighterLevel + 1LL * kEnergyPerLevel * manaLevel;
}

// A form's health and damage: the start figures with its bonus added and its factor applied.
constexpr long long formHealth(int startHealth, int healthBonus) {
  return 1LL * startHealth + healthBonus;
}
constexpr long long formDamage(int startDamage, int dameFactor) {
  return 1LL * startDamage * dameFactor;
}

// Every fight starts with this much energy, whatever the capacity.
inline constexpr int kStartEnergy = 150;

// Energy gained per frame of charging at capacity `capacity`.
inline float chargeRate(int capacity, int manaLevel, int fighterLevel) {
  return (static_cast<float>(capacity) - 250.f) / 500.f + 1.f +
         (static_cast<float>(manaLevel + 10LL * fighterLevel) / 5.f) * 0.002f;
}

// ---- Combat power ----

// 180 an energy level, 1550 a fighter level, 5 a point of health and 130 a point of damage, for
// a fighter with `health` and `damage` as it fights (each within 32 bits, or 30 and 2 times that).
constexpr long long formCombatPower(int manaLevel, int fighterLevel, long long health,
                                    long long damage) {
  return 180LL * manaLevel + 1550LL * fighterLevel + 5 * health + 130 * damage;
}

// The figure of the shop's page and of a fight's start: only the bought health and damage count
// (150 a health level, 260 a damage level), not the fixed parts, skills, combo or form. A
// transformation shows formCombatPower with the form's whole health and damage instead.
constexpr long long combatPower(int healthLevel, int manaLevel, int dameLevel, int fighterLevel) {
  return formCombatPower(manaLevel, fighterLevel, 1LL * kHealthPerLevel * healthLevel,
                         1LL * kDamagePerLevel * dameLevel);
}

// ---- Forms ----

// Fighters 5 to 12 store 1 for their base form (0: not yet unlocked); fighters 1 to 4 store 0.
constexpr int storedBaseForm(int index) {
  return index >= 5 && index <= 12 ? 1 : 0;
}

// The forms above the base that a stored form level unlocks: -1 for a fighter 5..12 not yet
// unlocked. Not held to the fighter's ladder (a fight offers only the forms it has).
constexpr int formsUnlocked(int index, int storedLevel) {
  return clampedInt(static_cast<long long>(storedLevel) - storedBaseForm(index));
}

// How many forms fighter 1..12 has above its base (8, 3 or 5); 0 off the roster.
int formCount(int index);

// The fight form (0: base) of a stored form level, held to the fighter's ladder: a locked
// fighter and one off the roster are in their base form, a level past the top in the top form.
int fightForm(int index, int storedLevel);

// The numbers a fight gives fighter 1..12 in form `form` (0: base).
struct FormNumbers {
  int capacity;     // energy capacity
  int healthBonus;  // added to the start health
  int dameFactor;   // the start damage times this
};
std::optional<FormNumbers> formNumbers(int index, int form);

}  // namespace sky::fight
