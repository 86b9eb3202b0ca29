#pragma once
// The fighter's fixed tables: its sound clips, one row per fighter in character index order, the
// cool-down lengths by upgrade level and every transformation form with its animation set.
//
// tools/gen_fighter_anims.py reads the animation sets of the fighter and form rows from this
// file (the last text of each row) and writes one set per row; keep one row per line.

#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "engine/math/Vec.hpp"
#include "game/core/StoreKeys.hpp"

namespace sky {

// The fighter's sound clips, by the name its actions play them by; the scene hands the fighter
// their sounds from kPlayerClips, in this order.
enum class PlayerClip : std::size_t {
  Summon,
  Dash,
  Skill,
  Beam,
  Punch,
  Sword,
  BallLaunch,
  Transform,
  ComboPower,
};
inline constexpr std::size_t kPlayerClipCount = 9;

struct PlayerClipRow {
  PlayerClip clip;
  const char* sound;
};

// clang-format off
inline constexpr PlayerClipRow kPlayerClips[] = {
    {PlayerClip::Summon,     "summon"},
    {PlayerClip::Dash,       "dash"},
    {PlayerClip::Skill,      "skill"},
    {PlayerClip::Beam,       "beam"},
    {PlayerClip::Punch,      "punch"},
    {PlayerClip::Sword,      "sword"},
    {PlayerClip::BallLaunch, "ball_launch"},
    {PlayerClip::Transform,  "transform"},
    {PlayerClip::ComboPower, "combo_power"},
};
// clang-format on
static_assert(std::size(kPlayerClips) == kPlayerClipCount);
static_assert(static_cast<std::size_t>(PlayerClip::ComboPower) + 1 == kPlayerClipCount);
constexpr bool playerClipsInOrder() {
  for (std::size_t i = 0; i < std::size(kPlayerClips); ++i)
    if (static_cast<std::size_t>(kPlayerClips[i].clip) != i) return false;
  return true;
}
static_assert(playerClipsInOrder(), "each clip row stands at its own index");

// The sounds in clip order, as the fighter's clip_Audi takes them.
inline std::vector<std::string> playerClipSounds() {
  std::vector<std::string> sounds;
  for (const PlayerClipRow& row : kPlayerClips) sounds.emplace_back(row.sound);
  return sounds;
}

// The trigger parameters of every fighter set, in the order the sets declare them (the animation
// generator reads this list; the special combo's own triggers follow them there), then the two
// other parameters the fighter's code sets.
// clang-format off
inline constexpr const char* kFighterTriggers[] = {
    "Summon_Player",
    "Attack 1",
    "Attack 2",
    "Attack 3",
    "Attack 4",
    "Idle",
    "Dash",
    "Begin_Spect_Combo",
    "Skill_1",
    "Skill_2",
    "Skill_3",
    "Defe",
    "Kivar_Power",
    "Kivar_Level_Up",
    "End_Kivar",
    "Set_Idle_New_Animation",
    "Hurt_1",
    "Hurt_2",
    "Fall_Hit_Dame",
    "Wake_Up",
};
// clang-format on
// int: 0 runs at the boss, 1 stands, 2 backs away, 3 guards or charges
inline constexpr const char* kFighterRunParameter = "Run";
inline constexpr const char* kFighterDeadParameter = "Dead";  // bool: the fighter has fallen

// The fight's numbers of each fighter in its base form.
struct FighterFightRow {
  int fighter;             // character index 1..12
  const char* projectile;  // template of the fighter's energy ball
  float comboPositionX;    // stand-off from the boss in a special-combo step
  bool bigBlast;           // also keeps one "Nuvik_Big_Boom"
  int maxPowerEnegi;       // energy capacity
  const char* formLabel;   // nullptr: the scene's label stays
  int healthBonus;         // added to start_Health
  int dameFactor;          // start_Dame_Player times this
  const char* animSet;     // base-form animation set: "Player_Animation/<animSet>"
};

// clang-format off
inline constexpr FighterFightRow kFighterFight[] = {
    // no projectile   combo  blast  cap  label        health dame animation set
    { 1, "Ball",          6.0f, false, 250, nullptr,         0, 1, "Z_Zuvo_Base/Zuv_Base_Player_Controller"},
    { 2, "Ball",          6.0f, false, 250, nullptr,         0, 1, "Z_Kestal_Base/K_Base_Player_Controller"},
    { 3, "Ball",          1.5f, false, 250, nullptr,         0, 1, "Z_Poldar_Base/R_Base_Player_Controller"},
    { 4, "Ball",          6.0f, false, 250, nullptr,         0, 1, "Z_Qenra_Base/QN_B_Player_Controller"},
    { 5, "Ball",          1.5f, false, 350, "Black",       500, 2, "Z_Black_Zuv_Base/BQA_B_Player_Controller"},
    { 6, "Nuvik_Ball",    6.0f, true,  450, "30% Power",  5000, 3, "Z_Nuviik_Base/N_B_Player_Controller"},
    { 7, "Ball",          6.0f, false, 350, "Yorq",       5000, 5, "Z_Yorq_Base/YQ_B_Player_Controller"},
    { 8, "Nuvik_Ball",    6.0f, true,  350, "Hudlo",      5000, 4, "Z_Hudlo_Base/Hudro_Base_Player_Controller"},
    { 9, "Ball",          6.0f, false, 350, "Ozzo",       5000, 5, "ZZ_Ozzo_Base/Ozzo_Base_Player_Controller"},
    {10, "Ball",          1.5f, false, 350, "Polqen",     5000, 5, "Z_Fusion_PolQen_Base/Fusion_PolQen_Base_Player_Controller"},
    {11, "Blade_Skill_1", 1.5f, false, 450, "B_Zuhud",    6000, 6, "Z_B_Zuhud_Base/BQH_B_Player_Controller"},
    {12, "Blade_Skill_2", 1.5f, false, 450, "B_Zunik",    6000, 6, "Z_B_ZuNik_Base/BQN_B_Player_Controller"},
};
// clang-format on
static_assert(std::size(kFighterFight) == keys::kFighterCount);
constexpr bool fighterRowsInOrder() {
  for (std::size_t i = 0; i < std::size(kFighterFight); ++i)
    if (kFighterFight[i].fighter != static_cast<int>(i) + 1) return false;
  return true;
}
static_assert(fighterRowsInOrder(), "row i holds fighter i + 1");

// Row of fighter `index` (1..12); nullptr for any other index.
inline const FighterFightRow* fighterFightRow(int index) {
  return index >= 1 && index <= keys::kFighterCount
             ? &kFighterFight[static_cast<std::size_t>(index - 1)]
             : nullptr;
}

// Resource path of fighter `index`'s base-form animation set; "" when there is none.
inline std::string fighterBaseAnimation(int index) {
  const FighterFightRow* row = fighterFightRow(index);
  return row ? std::string("Player_Animation/") + row->animSet : std::string();
}

inline constexpr const char* kBigBlastTemplate = "Nuvik_Big_Boom";

// Cool-down seconds by upgrade level. Skill 1 and the special combo keep the length the fighter
// starts with at level 0 (their 0 here is never read); skills 2 and 3 take theirs from level 0.
struct CoolDownSecondsRow {
  int level;
  float skill1, skill2, skill3, spectCombo;
};

// clang-format off
inline constexpr CoolDownSecondsRow kCoolDownSeconds[] = {
    // lvl skill1 skill2 skill3 combo
    {0,    0,   11,   10,    0},
    {1,    9,   11,   13,   15},
    {2,    8,   10,   12,   14},
    {3,    7,    9,   11,   13},
    {4,    6,    8,   10,   12},
    {5,    5,    7,    9,   11},
    {6,    4,    6,    8,   10},
};
// clang-format on
inline constexpr int kTopUpgradeLevel = 6;
static_assert(std::size(kCoolDownSeconds) == kTopUpgradeLevel + 1);
constexpr bool coolDownRowsInOrder() {
  for (std::size_t i = 0; i < std::size(kCoolDownSeconds); ++i)
    if (kCoolDownSeconds[i].level != static_cast<int>(i)) return false;
  return true;
}
static_assert(coolDownRowsInOrder(), "row i holds level i");

namespace forms {
inline constexpr Color kNone{0, 0, 0, 0};
inline constexpr Color kBlue{0, 0.5f, 1, 1};
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kGreen{0, 1, 0, 1};
inline constexpr Color kLilac{1, 0, 1, 1};
}  // namespace forms

// One transformation form of one fighter: its label, energy capacity, health bonus on
// start_Health, damage factor on start_Dame_Player, what it does to the aura, and its animation
// set, "Player_Animation/<animSet>_Player_Controller". The shop's form captions are made from
// these numbers and the base rows above (formCaptions, game/shop/Upgrades_Shop.hpp).
struct KivarForm {
  int fighter;  // 1..12
  int form;     // 1 upwards, in the order a fight reaches them
  const char* label;
  int capacity;
  int healthBonus;
  int dameFactor;
  bool auraPlay;  // starts the aura particles
  bool auraTint;  // sets the aura's start colour to `aura`
  Color aura;
  const char* animSet;
};

// Fighters 1 to 4 climb one ladder of eight forms with the same numbers; each has its own sets.
// clang-format off
inline constexpr KivarForm kKivarForms[] = {
    // no form label        cap  health dame play   tint   aura           animation set
    { 1, 1, "KVX-1",      300,  1000,  2, false, false, forms::kNone,  "Z_Zuvo_SS1/W_1"},
    { 1, 2, "KVX-2",      300,  2500,  3, false, false, forms::kNone,  "Z_Zuvo_SS2/W_2"},
    { 1, 3, "KVX-3",      350,  4000,  4, false, false, forms::kNone,  "Z_Zuvo_SS3/W_3"},
    { 1, 4, "KVX-4",      400,  7000,  5, false, false, forms::kNone,  "Z_Zuvo_SS4/W_4"},
    { 1, 5, "KVX-God",    400, 11000,  6, true,  false, forms::kNone,  "Z_Zuvo_God/W_G"},
    { 1, 6, "KVX-Blue",   400, 15000,  7, false, true,  forms::kBlue,  "Z_Zuvo_Blue/W_B"},
    { 1, 7, "KVX-ZI",     450, 20000,  8, false, true,  forms::kWhite, "Z_Zuvo_U_1/W_U1"},
    { 1, 8, "KVX-MZI",    500, 25000, 10, false, false, forms::kNone,  "Z_Zuvo_U_2/W_U2"},
    { 2, 1, "KVX-1",      300,  1000,  2, false, false, forms::kNone,  "Z_Kestal_SS1/K_1"},
    { 2, 2, "KVX-2",      300,  2500,  3, false, false, forms::kNone,  "Z_Kestal_SS2/K_2"},
    { 2, 3, "KVX-3",      350,  4000,  4, false, false, forms::kNone,  "Z_Kestal_SS3/K_3"},
    { 2, 4, "KVX-4",      400,  7000,  5, false, false, forms::kNone,  "Z_Kestal_SS4/K_4"},
    { 2, 5, "KVX-God",    400, 11000,  6, true,  false, forms::kNone,  "Z_Kestal_God/K_G"},
    { 2, 6, "KVX-Blue",   400, 15000,  7, false, true,  forms::kBlue,  "Z_Kestal_Blue/K_B"},
    { 2, 7, "KVX-ZI",     450, 20000,  8, false, true,  forms::kWhite, "Z_Kestal_U_1/K_U1"},
    { 2, 8, "KVX-MZI",    500, 25000, 10, false, false, forms::kNone,  "Z_Kestal_U_2/K_U2"},
    { 3, 1, "KVX-1",      300,  1000,  2, false, false, forms::kNone,  "Z_Poldar_SS1/R_1"},
    { 3, 2, "KVX-2",      300,  2500,  3, false, false, forms::kNone,  "Z_Poldar_SS2/R_2"},
    { 3, 3, "KVX-3",      350,  4000,  4, false, false, forms::kNone,  "Z_Poldar_SS3/R_3"},
    { 3, 4, "KVX-4",      400,  7000,  5, false, false, forms::kNone,  "Z_Poldar_SS4/R_4"},
    { 3, 5, "KVX-God",    400, 11000,  6, true,  false, forms::kNone,  "Z_Poldar_God/R_G"},
    { 3, 6, "KVX-Blue",   400, 15000,  7, false, true,  forms::kBlue,  "Z_Poldar_Blue/R_B"},
    { 3, 7, "KVX-ZI",     450, 20000,  8, false, true,  forms::kWhite, "Z_Poldar_U_1/R_U1"},
    { 3, 8, "KVX-MZI",    500, 25000, 10, false, false, forms::kNone,  "Z_Poldar_U_2/R_U2"},
    { 4, 1, "KVX-1",      300,  1000,  2, false, false, forms::kNone,  "Z_Qenra_SS1/QN_1"},
    { 4, 2, "KVX-2",      300,  2500,  3, false, false, forms::kNone,  "Z_Qenra_SS2/QN_2"},
    { 4, 3, "KVX-3",      350,  4000,  4, false, false, forms::kNone,  "Z_Qenra_SS3/QN_3"},
    { 4, 4, "KVX-4",      400,  7000,  5, false, false, forms::kNone,  "Z_Qenra_SS4/QN_4"},
    { 4, 5, "KVX-God",    400, 11000,  6, true,  false, forms::kNone,  "Z_Qenra_God/QN_G"},
    { 4, 6, "KVX-Blue",   400, 15000,  7, false, true,  forms::kBlue,  "Z_Qenra_Blue/QN_Blue"},
    { 4, 7, "KVX-ZI",     450, 20000,  8, false, true,  forms::kWhite, "Z_Qenra_U_1/QN_U_1"},
    { 4, 8, "KVX-MZI",    500, 25000, 10, false, false, forms::kNone,  "Z_Qenra_U_2/QN_U_2"},
    { 5, 1, "KVX-1",      350,  1500,  3, false, false, forms::kNone,  "Z_Black_Zuv_SS1/BQA_1"},
    { 5, 2, "SS-Lilac 1", 400,  3500,  4, false, false, forms::kNone,  "Z_Black_Zuv_SS2/BQA_2"},
    { 5, 3, "SS-Lilac_2", 400,  5000,  5, false, false, forms::kNone,  "Z_Black_Zuv_SS3/BQA_3"},
    { 5, 4, "SS-Lilac 3", 400,  8000,  6, false, false, forms::kNone,  "Z_Black_Zuv_SS4/BQA_4"},
    { 5, 5, "KVX-God",    450, 13000,  7, true,  false, forms::kNone,  "Z_Black_Zuv_God/BQA_God"},
    { 5, 6, "KVX-Blue",   450, 18000,  8, false, true,  forms::kBlue,  "Z_Black_Zuv_Blue/BQA_Blue"},
    { 5, 7, "KVX-ZI",     500, 25000, 10, false, true,  forms::kWhite, "Z_Black_Zuv_Zenth/BQA_U"},
    { 5, 8, "KVX-MZI",    500, 30000, 12, false, false, forms::kNone,  "Z_Black_Zuv_M_Zenth/BQA_MZ"},
    { 6, 1, "60% Power",  450, 20000,  7, true,  false, forms::kNone,  "Z_Nuviik_2/N_2"},
    { 6, 2, "Full Power", 500, 35000, 12, false, false, forms::kNone,  "Z_Nuviik_3/N_3"},
    { 6, 3, "Golden",     500, 50000, 14, false, false, forms::kNone,  "Z_Nuviik_4/N_4"},
    { 7, 1, "KVX-1",      400, 10000,  7, false, false, forms::kNone,  "Z_Yorq_SS_1/YQ_1"},
    { 7, 2, "KVX-2",      500, 15000,  9, false, false, forms::kNone,  "Z_Yorq_SS_2/YQ_2"},
    { 7, 3, "KVX-God",    450, 25000, 12, true,  false, forms::kNone,  "Z_Yorq_God/YQ_God"},
    { 7, 4, "KVX-Blue",   450, 35000, 14, false, true,  forms::kBlue,  "Z_Yorq_Blue/YQ_Blue"},
    { 7, 5, "KVX-MZI",    500, 55000, 16, false, false, forms::kNone,  "Z_Yorq_MZ/YQ_MZ"},
    { 8, 1, "Angry",      400, 10000,  6, false, false, forms::kNone,  "Z_Hudlo_SS1/Hudro_SS1"},
    { 8, 2, "KVX-1",      400, 15000,  8, false, false, forms::kNone,  "Z_Hudlo_SS2/Hudro_SS2"},
    { 8, 3, "KVX-God",    450, 25000, 10, true,  true,  forms::kRed,   "Z_Hudlo_God/Hudro_God"},
    { 8, 4, "KVX-Blue",   450, 35000, 12, false, true,  forms::kBlue,  "Z_Hudlo_Blue/Hudro_Blue"},
    { 8, 5, "Legendary",  500, 50000, 14, false, true,  forms::kGreen, "Z_Hudlo_Legend/Hudro_Legend"},
    { 9, 1, "KVX-1",      400, 10000,  7, false, false, forms::kNone,  "ZZ_Ozzo_SS1/Ozzo_SS1"},
    { 9, 2, "KVX-3",      400, 15000,  9, false, false, forms::kNone,  "ZZ_Ozzo_SS3/Ozzo_SS3"},
    { 9, 3, "KVX-4",      450, 25000, 12, true,  true,  forms::kRed,   "ZZ_Ozzo_SS4/Ozzo_SS4"},
    { 9, 4, "KVX-Blue",   450, 35000, 14, false, true,  forms::kBlue,  "ZZ_Ozzo_Blue/Ozzo_Blue"},
    { 9, 5, "KVX4-MZI",   500, 55000, 16, false, true,  forms::kWhite, "ZZ_Ozzo_M_Zenth/Ozzo_Master_Zenth"},
    {10, 1, "KVX-1",      400, 10000,  7, false, false, forms::kNone,  "Z_Fusion_PolQen_1/Fusion_PolQen_1"},
    {10, 2, "KVX-2",      400, 15000,  9, false, false, forms::kNone,  "Z_Fusion_PolQen_2/Fusion_PolQen_2"},
    {10, 3, "KVX-God",    450, 25000, 12, true,  true,  forms::kRed,   "Z_Fusion_PolQen_3/Fusion_PolQen_3"},
    {10, 4, "KVX-Blue",   450, 35000, 14, false, true,  forms::kBlue,  "Z_Fusion_PolQen_4/Fusion_PolQen_4"},
    {10, 5, "KVX-MZI",    500, 55000, 16, false, true,  forms::kWhite, "Z_Fusion_PolQen_5/Fusion_PolQen_5"},
    {11, 1, "Angry",      450, 12000,  8, true,  true,  forms::kGreen, "Z_B_Zuhud_1/BQH_1"},
    {11, 2, "KVX-Lilac",  500, 17000, 10, true,  true,  forms::kLilac, "Z_B_Zuhud_2/BQH_2"},
    {11, 3, "legendary",  500, 30000, 13, true,  true,  forms::kGreen, "Z_B_Zuhud_3/BQH_3"},
    {11, 4, "KVX-LLilac", 550, 45000, 16, false, true,  forms::kGreen, "Z_B_Zuhud_4/BQH_4"},
    {11, 5, "KVX-MZI",    600, 70000, 20, false, true,  forms::kWhite, "Z_B_Zuhud_5/BQH_5"},
    {12, 1, "KVX1-Lilac", 450, 12000,  8, true,  true,  forms::kLilac, "Z_B_ZuNik_1/BQN_1"},
    {12, 2, "KVX3-Lilac", 500, 17000, 10, true,  false, forms::kNone,  "Z_B_ZuNik_2/BQN_2"},
    {12, 3, "KVX-God",    500, 30000, 13, true,  true,  forms::kRed,   "Z_B_ZuNik_3/BQN_3"},
    {12, 4, "KVX-Blue",   550, 45000, 16, false, true,  forms::kBlue,  "Z_B_ZuNik_4/BQN_4"},
    {12, 5, "KVX-MZI",    600, 70000, 20, false, true,  forms::kWhite, "Z_B_ZuNik_5/BQN_5"},
};
// clang-format on
inline constexpr std::size_t kKivarFormCount = 4 * 8 + 8 + 3 + 6 * 5;
static_assert(std::size(kKivarForms) == kKivarFormCount);
// Rows run fighter by fighter, each fighter's forms 1, 2, 3... without a gap.
constexpr bool formRowsInOrder() {
  int fighter = 0, form = 0;
  for (const KivarForm& f : kKivarForms) {
    if (f.fighter == fighter + 1 && f.form == 1) {
      fighter = f.fighter;
      form = 1;
    } else if (f.fighter == fighter && f.form == form + 1) {
      form = f.form;
    } else {
      return false;
    }
  }
  return fighter == keys::kFighterCount;
}
static_assert(formRowsInOrder(), "forms grouped by fighter, numbered from 1 without a gap");

// Form `form` (1 upwards) of fighter `fighter` (1..12); nullptr when that fighter has no such form.
inline const KivarForm* kivarForm(int fighter, int form) {
  for (const KivarForm& f : kKivarForms)
    if (f.fighter == fighter && f.form == form) return &f;
  return nullptr;
}

// Resource path of form `form` of fighter `fighter`; "" when there is none.
inline std::string kivarFormAnimation(int fighter, int form) {
  const KivarForm* f = kivarForm(fighter, form);
  return f ? "Player_Animation/" + std::string(f->animSet) + "_Player_Controller" : std::string();
}

}  // namespace sky
