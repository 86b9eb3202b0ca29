#pragma once
// Per-fighter data the fight derives its stats from, one row per fighter in character index
// order (index 1 first), and the cool-down lengths by upgrade level.

#include <array>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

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

struct FighterFightRow {
  const char* projectile;  // template of the fighter's energy ball
  float comboPositionX;    // stand-off from the boss in a special-combo step
  bool bigBlast;           // also keeps one "Nuvik_Big_Boom"
  const char* animFolder;  // base-form animation set: "Player_Animation/<folder>/<file>"
  const char* animFile;
  int maxPowerEnegi;       // energy capacity
  const char* formLabel;   // nullptr: the scene's label stays
  int healthBonus;         // added to start_Health
  int dameFactor;          // start_Dame_Player times this
};

inline constexpr std::array<FighterFightRow, 12> kFighterFight = {{
    {"Ball", 6.0f, false, "Z_Zuvo_Base", "Zuv_Base_Player_Controller", 250, nullptr, 0, 1},           // 1
    {"Ball", 6.0f, false, "Z_Kestal_Base", "K_Base_Player_Controller", 250, nullptr, 0, 1},           // 2
    {"Ball", 1.5f, false, "Z_Poldar_Base", "R_Base_Player_Controller", 250, nullptr, 0, 1},           // 3
    {"Ball", 6.0f, false, "Z_Qenra_Base", "QN_B_Player_Controller", 250, nullptr, 0, 1},              // 4
    {"Ball", 1.5f, false, "Z_Black_Zuv_Base", "BQA_B_Player_Controller", 350, "Black", 500, 2},       // 5
    {"Nuvik_Ball", 6.0f, true, "Z_Nuviik_Base", "N_B_Player_Controller", 450, "30% Power", 5000, 3},  // 6
    {"Ball", 6.0f, false, "Z_Yorq_Base", "YQ_B_Player_Controller", 350, "Yorq", 5000, 5},             // 7
    {"Nuvik_Ball", 6.0f, true, "Z_Hudlo_Base", "Hudro_Base_Player_Controller", 350, "Hudlo", 5000, 4},// 8
    {"Ball", 6.0f, false, "ZZ_Ozzo_Base", "Ozzo_Base_Player_Controller", 350, "Ozzo", 5000, 5},       // 9
    {"Ball", 1.5f, false, "Z_Fusion_PolQen_Base", "Fusion_PolQen_Base_Player_Controller", 350, "Polqen", 5000, 5},  // 10
    {"Blade_Skill_1", 1.5f, false, "Z_B_Zuhud_Base", "BQH_B_Player_Controller", 450, "B_Zuhud", 6000, 6},  // 11
    {"Blade_Skill_2", 1.5f, false, "Z_B_ZuNik_Base", "BQN_B_Player_Controller", 450, "B_Zunik", 6000, 6},  // 12
}};

inline constexpr const char* kBigBlastTemplate = "Nuvik_Big_Boom";

// Cool-down seconds by upgrade level 0..6; 0 keeps the length the fighter starts with.
inline constexpr std::array<float, 7> kSkill1Seconds = {0, 9, 8, 7, 6, 5, 4};
inline constexpr std::array<float, 7> kSkill2Seconds = {11, 11, 10, 9, 8, 7, 6};
inline constexpr std::array<float, 7> kSkill3Seconds = {10, 13, 12, 11, 10, 9, 8};
inline constexpr std::array<float, 7> kSpectComboSeconds = {0, 15, 14, 13, 12, 11, 10};

}  // namespace sky

#include <string>

#include "engine/math/Vec.hpp"

namespace sky {

// One transformation form: its label, energy capacity, health bonus on start_Health, damage
// factor on start_Dame_Player, and what it does to the aura.
struct KivarForm {
  const char* label;
  int capacity;
  int healthBonus;
  int dameFactor;
  bool auraPlay;   // starts the aura particles
  bool auraTint;   // sets the aura's start colour to `aura`
  Color aura;
};

namespace forms {
inline constexpr Color kNone{0, 0, 0, 0};
inline constexpr Color kBlue{0, 0.5f, 1, 1};
inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kRed{1, 0, 0, 1};
inline constexpr Color kGreen{0, 1, 0, 1};
inline constexpr Color kLilac{1, 0, 1, 1};
}  // namespace forms

// Fighters 1 to 4 share one ladder of eight forms.
inline constexpr std::array<KivarForm, 8> kSharedForms = {{
    {"KVX-1", 300, 1000, 2, false, false, forms::kNone},
    {"KVX-2", 300, 2500, 3, false, false, forms::kNone},
    {"KVX-3", 350, 4000, 4, false, false, forms::kNone},
    {"KVX-4", 400, 7000, 5, false, false, forms::kNone},
    {"KVX-God", 400, 11000, 6, true, false, forms::kNone},
    {"KVX-Blue", 400, 15000, 7, false, true, forms::kBlue},
    {"KVX-ZI", 450, 20000, 8, false, true, forms::kWhite},
    {"KVX-MZI", 500, 25000, 10, false, false, forms::kNone},
}};

inline constexpr std::array<KivarForm, 8> kBlackZuForms = {{
    {"KVX-1", 350, 1500, 3, false, false, forms::kNone},
    {"SS-Lilac 1", 400, 3500, 4, false, false, forms::kNone},
    {"SS-Lilac_2", 400, 5000, 5, false, false, forms::kNone},
    {"SS-Lilac 3", 400, 8000, 6, false, false, forms::kNone},
    {"KVX-God", 450, 13000, 7, true, false, forms::kNone},
    {"KVX-Blue", 450, 18000, 8, false, true, forms::kBlue},
    {"KVX-ZI", 500, 25000, 10, false, true, forms::kWhite},
    {"KVX-MZI", 500, 30000, 12, false, false, forms::kNone},
}};

inline constexpr std::array<KivarForm, 3> kNuvikForms = {{
    {"60% Power", 450, 20000, 7, true, false, forms::kNone},
    {"Full Power", 500, 35000, 12, false, false, forms::kNone},
    {"Golden", 500, 50000, 14, false, false, forms::kNone},
}};

inline constexpr std::array<KivarForm, 5> kYorqForms = {{
    {"KVX-1", 400, 10000, 7, false, false, forms::kNone},
    {"KVX-2", 500, 15000, 9, false, false, forms::kNone},
    {"KVX-God", 450, 25000, 12, true, false, forms::kNone},
    {"KVX-Blue", 450, 35000, 14, false, true, forms::kBlue},
    {"KVX-MZI", 500, 55000, 16, false, false, forms::kNone},
}};

inline constexpr std::array<KivarForm, 5> kHudloForms = {{
    {"Angry", 400, 10000, 6, false, false, forms::kNone},
    {"KVX-1", 400, 15000, 8, false, false, forms::kNone},
    {"KVX-God", 450, 25000, 10, true, true, forms::kRed},
    {"KVX-Blue", 450, 35000, 12, false, true, forms::kBlue},
    {"Legendary", 500, 50000, 14, false, true, forms::kGreen},
}};

inline constexpr std::array<KivarForm, 5> kOzzoForms = {{
    {"KVX-1", 400, 10000, 7, false, false, forms::kNone},
    {"KVX-3", 400, 15000, 9, false, false, forms::kNone},
    {"KVX-4", 450, 25000, 12, true, true, forms::kRed},
    {"KVX-Blue", 450, 35000, 14, false, true, forms::kBlue},
    {"KVX4-MZI", 500, 55000, 16, false, true, forms::kWhite},
}};

inline constexpr std::array<KivarForm, 5> kPolQenForms = {{
    {"KVX-1", 400, 10000, 7, false, false, forms::kNone},
    {"KVX-2", 400, 15000, 9, false, false, forms::kNone},
    {"KVX-God", 450, 25000, 12, true, true, forms::kRed},
    {"KVX-Blue", 450, 35000, 14, false, true, forms::kBlue},
    {"KVX-MZI", 500, 55000, 16, false, true, forms::kWhite},
}};

inline constexpr std::array<KivarForm, 5> kZuhudForms = {{
    {"Angry", 450, 12000, 8, true, true, forms::kGreen},
    {"KVX-Lilac", 500, 17000, 10, true, true, forms::kLilac},
    {"legendary", 500, 30000, 13, true, true, forms::kGreen},
    {"KVX-LLilac", 550, 45000, 16, false, true, forms::kGreen},
    {"KVX-MZI", 600, 70000, 20, false, true, forms::kWhite},
}};

inline constexpr std::array<KivarForm, 5> kZunikForms = {{
    {"KVX1-Lilac", 450, 12000, 8, true, true, forms::kLilac},
    {"KVX3-Lilac", 500, 17000, 10, true, false, forms::kNone},
    {"KVX-God", 500, 30000, 13, true, true, forms::kRed},
    {"KVX-Blue", 550, 45000, 16, false, true, forms::kBlue},
    {"KVX-MZI", 600, 70000, 20, false, true, forms::kWhite},
}};

// Form `form` (1 upwards) of fighter `fighter` (1..12); nullptr when that fighter has no such form.
inline const KivarForm* kivarForm(int fighter, int form) {
  auto pick = [form](const auto& table) -> const KivarForm* {
    return form >= 1 && form <= static_cast<int>(table.size())
               ? &table[static_cast<std::size_t>(form - 1)]
               : nullptr;
  };
  switch (fighter) {
    case 1: case 2: case 3: case 4: return pick(kSharedForms);
    case 5: return pick(kBlackZuForms);
    case 6: return pick(kNuvikForms);
    case 7: return pick(kYorqForms);
    case 8: return pick(kHudloForms);
    case 9: return pick(kOzzoForms);
    case 10: return pick(kPolQenForms);
    case 11: return pick(kZuhudForms);
    case 12: return pick(kZunikForms);
    default: return nullptr;
  }
}

// Animation sets of the forms, "<folder>/<file stem>", in form order; "_Player_Controller"
// completes the file name. Fighters 1 to 4 build theirs from a folder and a code.
inline constexpr std::array<const char*, 4> kSharedFormFolders = {"Z_Zuvo", "Z_Kestal", "Z_Poldar",
                                                                  "Z_Qenra"};
inline constexpr std::array<const char*, 4> kSharedFormCodes = {"W", "K", "R", "QN"};
inline constexpr std::array<const char*, 8> kSharedFormSuffixes = {"_SS1", "_SS2", "_SS3", "_SS4",
                                                                   "_God", "_Blue", "_U_1", "_U_2"};
inline constexpr std::array<const char*, 8> kSharedFormFileCodes = {"1", "2", "3", "4",
                                                                    "G", "B", "U1", "U2"};
// Qenra spells three of its codes out.
inline constexpr std::array<const char*, 8> kQenraFormFileCodes = {"1", "2", "3", "4",
                                                                   "G", "Blue", "U_1", "U_2"};

inline constexpr std::array<const char*, 8> kBlackZuFormSets = {
    "Z_Black_Zuv_SS1/BQA_1", "Z_Black_Zuv_SS2/BQA_2",  "Z_Black_Zuv_SS3/BQA_3",
    "Z_Black_Zuv_SS4/BQA_4", "Z_Black_Zuv_God/BQA_God", "Z_Black_Zuv_Blue/BQA_Blue",
    "Z_Black_Zuv_Zenth/BQA_U", "Z_Black_Zuv_M_Zenth/BQA_MZ"};
inline constexpr std::array<const char*, 3> kNuvikFormSets = {"Z_Nuviik_2/N_2", "Z_Nuviik_3/N_3",
                                                              "Z_Nuviik_4/N_4"};
inline constexpr std::array<const char*, 5> kYorqFormSets = {
    "Z_Yorq_SS_1/YQ_1", "Z_Yorq_SS_2/YQ_2", "Z_Yorq_God/YQ_God", "Z_Yorq_Blue/YQ_Blue",
    "Z_Yorq_MZ/YQ_MZ"};
inline constexpr std::array<const char*, 5> kHudloFormSets = {
    "Z_Hudlo_SS1/Hudro_SS1", "Z_Hudlo_SS2/Hudro_SS2", "Z_Hudlo_God/Hudro_God",
    "Z_Hudlo_Blue/Hudro_Blue", "Z_Hudlo_Legend/Hudro_Legend"};
inline constexpr std::array<const char*, 5> kOzzoFormSets = {
    "ZZ_Ozzo_SS1/Ozzo_SS1", "ZZ_Ozzo_SS3/Ozzo_SS3", "ZZ_Ozzo_SS4/Ozzo_SS4",
    "ZZ_Ozzo_Blue/Ozzo_Blue", "ZZ_Ozzo_M_Zenth/Ozzo_Master_Zenth"};

// Resource path of form `form` of fighter `fighter`; "" when there is none.
inline std::string kivarFormAnimation(int fighter, int form) {
  if (!kivarForm(fighter, form)) return {};
  const auto f = static_cast<std::size_t>(form - 1);
  std::string set;
  if (fighter >= 1 && fighter <= 4) {
    const auto i = static_cast<std::size_t>(fighter - 1);
    set = std::string(kSharedFormFolders[i]) + kSharedFormSuffixes[f] + "/" + kSharedFormCodes[i] +
          "_" + (fighter == 4 ? kQenraFormFileCodes[f] : kSharedFormFileCodes[f]);
  } else if (fighter == 5) {
    set = kBlackZuFormSets[f];
  } else if (fighter == 6) {
    set = kNuvikFormSets[f];
  } else if (fighter == 7) {
    set = kYorqFormSets[f];
  } else if (fighter == 8) {
    set = kHudloFormSets[f];
  } else if (fighter == 9) {
    set = kOzzoFormSets[f];
  } else {
    const std::string n = std::to_string(form);
    if (fighter == 10) set = "Z_Fusion_PolQen_" + n + "/Fusion_PolQen_" + n;
    if (fighter == 11) set = "Z_B_Zuhud_" + n + "/BQH_" + n;
    if (fighter == 12) set = "Z_B_ZuNik_" + n + "/BQN_" + n;
  }
  return "Player_Animation/" + set + "_Player_Controller";
}

}  // namespace sky
