#pragma once
// Fills a fresh store with the starting progress and brings stores of older installs up to date
// when fighters were added. Runs at creation, before any other script of its scene reads the
// store; one-off flags in the store make each step happen once per install.

#include <iterator>

#include "engine/core/Script.hpp"
#include "game/core/StoreKeys.hpp"

namespace sky {

class KeyValueStore;

// Starting values of a fighter's keys, written in this order together with _SKILL_1 = 1,
// _COMBO = 1, _KIVA_LEVEL = 0, _LEVEL = 0 and _EXP = 0.
struct FighterStart {
  int character;  // the character index the row belongs to
  int health, mana, dame, skill2, skill3;
};

// One row per fighter, in character index order.
// clang-format off
inline constexpr FighterStart kFighterStart[] = {
    // index health mana  dame  skill2 skill3
    { 1,      0,     0,     0,   0,     0},
    { 2,      0,     0,     0,   0,     0},
    { 3,      0,     0,     0,   0,     0},
    { 4,      0,     0,     0,   0,     0},
    { 5,    150,    50,   200,   0,     0},
    { 6,    500,   100,   700,   0,     0},
    { 7,    700,   100,   900,   1,     0},  // starts with skill 2
    { 8,    600,   100,   800,   0,     0},
    { 9,    700,   100,   900,   0,     0},
    {10,    800,   100,   900,   0,     0},
    {11,   1200,   250,  1300,   0,     0},
    {12,   1200,   250,  1300,   0,     0},
};
// clang-format on
static_assert(std::size(kFighterStart) == keys::kFighterCount);

// Every row sits at its own character index.
constexpr bool fighterStartInOrder() {
  for (int i = 0; i < keys::kFighterCount; ++i)
    if (kFighterStart[i].character != i + 1) return false;
  return true;
}
static_assert(fighterStartInOrder());

class First_Log_Game : public Script {
  SKY_SCRIPT(First_Log_Game)

 public:
  void awake() override;
  void inspect(nlohmann::json& fields) const override;

  void Set_Qenra_Ablity();
  void Set_Yorq_Nuvik_BlackZu_Ablity();
  void Set_Hudlo_Ozzo_Save();
  void Set_Fusion_Polqen_Zuhud_Zunik_Save();

  // Writes a fighter's starting values (index 1..12; others are skipped).
  static void writeFighterStart(KeyValueStore& store, int characterIndex);

 private:
  int first_Login_Game = 0;
  int first_Qenra_Set_Ablity = 0;
  int first_Yorq_Nuvik_BlackZu_Save = 0;
  int first_Hudlo_Ozzo_Save = 0;
  int first_Fusion_PolQen_Zuhud_Zunik_Save = 0;
  int boss_chanllenger_Level_1 = 0, boss_chanllenger_Level_2 = 0, boss_chanllenger_Level_3 = 0,
      boss_chanllenger_Level_4 = 0;
  int set_New_YoRq_Level = 0;
  int yorq_Kivar_Level = 0;
};

}  // namespace sky
