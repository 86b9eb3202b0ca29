#pragma once
// Per-fighter data the fight derives its stats from, one row per fighter in character index
// order (index 1 first), and the cool-down lengths by upgrade level.

#include <array>

namespace sky {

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
