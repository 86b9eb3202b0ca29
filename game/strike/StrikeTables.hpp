#pragma once
// The planet strike's fixed numbers: the ten challenges, the DP reward ladder, the reward
// factors by story progress, what each destroyed target pays, the strike's force bands and the
// strikers' animation sets. One row per line; each table is checked against its length.

#include <climits>
#include <cstddef>
#include <iterator>
#include <string>

#include "engine/math/Vec.hpp"

namespace sky::strike {

// ---- the challenges of the strike menu (`level_Planet_And_Boss` 1..10)

struct ChallengeRow {
  int level;      // `level_Planet_And_Boss`
  bool boss;      // played in "Z_Play_Boss" against boss targets
  int number;     // 1..5 within its kind: selects "P_CHALLENGE_n" or "B_CHALLENGE_n"
  int target;     // targets to destroy in one run; 0 = endless, only a best count
  Color caption;  // the run's result caption
};

// clang-format off
inline constexpr ChallengeRow kChallenges[] = {
    // level boss   no target caption colour
    { 1, false, 1, 10, {1, 1,    1,   1}},
    { 2, false, 2, 20, {0, 1,    0.8f, 1}},
    { 3, false, 3, 30, {1, 1,    0,   1}},
    { 4, false, 4, 40, {1, 0,    1,   1}},
    { 5, false, 5,  0, {1, 0.6f, 0,   1}},
    { 6, true,  1, 10, {1, 1,    1,   1}},
    { 7, true,  2, 20, {0, 1,    0.8f, 1}},
    { 8, true,  3, 30, {1, 1,    0,   1}},
    { 9, true,  4, 40, {1, 0,    1,   1}},
    {10, true,  5,  0, {1, 0.6f, 0,   1}},
};
// clang-format on
inline constexpr int kChallengeCount = 10;
static_assert(std::size(kChallenges) == kChallengeCount);
constexpr bool challengesInOrder() {
  for (std::size_t i = 0; i < std::size(kChallenges); ++i)
    if (kChallenges[i].level != static_cast<int>(i) + 1) return false;
  return true;
}
static_assert(challengesInOrder());

// The row of a challenge, or nullptr outside 1..10.
inline const ChallengeRow* challengeRow(int level) {
  return level >= 1 && level <= kChallengeCount ? &kChallenges[level - 1] : nullptr;
}
// The stored best-count key of a challenge ("P_CHALLENGE_3", "B_CHALLENGE_1"); "" outside 1..10.
std::string challengeKey(int level);

// ---- the DP reward ladder: unlocked by the sum of the eight bounded best counts

struct LadderStep {
  int step;       // 1..7, claimed in order
  int threshold;  // progress total that unlocks it
  int dp;         // DP it pays
};

// clang-format off
inline constexpr LadderStep kLadder[] = {
    // step total   DP
    {1,  30,  500},
    {2,  50,  750},
    {3,  75, 1000},
    {4, 100, 1500},
    {5, 130, 2000},
    {6, 160, 3000},
    {7, 200, 4000},
};
// clang-format on
inline constexpr int kLadderSteps = 7;
static_assert(std::size(kLadder) == kLadderSteps);
constexpr bool ladderInOrder() {
  for (std::size_t i = 0; i < std::size(kLadder); ++i) {
    if (kLadder[i].step != static_cast<int>(i) + 1) return false;
    if (i > 0 && kLadder[i].threshold <= kLadder[i - 1].threshold) return false;
  }
  return true;
}
static_assert(ladderInOrder());

// ---- reward factors by story progress ("LEVELS")

struct RewardFactorRow {
  int fromLevel;  // the row holds from this story progress up to the next row's
  float ball;
  float dp;
};

// clang-format off
inline constexpr RewardFactorRow kRewardFactors[] = {
    // from  ball   DP
    {   0, 2.0f, 1.0f},
    {  20, 2.5f, 1.3f},
    {  50, 3.0f, 1.6f},
    {  80, 3.5f, 2.0f},
    { 110, 4.0f, 2.3f},
    { 140, 4.5f, 2.6f},
    { 170, 5.0f, 3.0f},
    { 200, 5.5f, 3.3f},
    { 230, 6.0f, 3.5f},
};
// clang-format on
static_assert(std::size(kRewardFactors) == 9);

// Story progress below 20 (negative included) takes the first row.
inline const RewardFactorRow& rewardFactor(int levelBaseGame) {
  const RewardFactorRow* row = &kRewardFactors[0];
  for (const auto& r : kRewardFactors)
    if (levelBaseGame >= r.fromLevel) row = &r;
  return *row;
}
// A base amount times a factor, formed in single precision and cut toward zero (3 at 2.5 is 7);
// a product past the int range holds at its end.
inline int scaled(int base, float factor) {
  const float product = static_cast<float>(base) * factor;
  if (product >= 2147483648.f) return INT_MAX;
  if (product <= -2147483648.f) return INT_MIN;
  return static_cast<int>(product);
}

// ---- what a destroyed target pays, before the factors, by targets destroyed and grade

struct PayRow {
  int fromCount;  // targets destroyed in this run, this one included
  int ball[4];    // grades 1..4
  int dp[4];
};

// clang-format off
inline constexpr PayRow kPay[] = {
    // from   balls by grade    DP by grade
    { 1, { 2,  3,  4,  6}, {1, 1, 2,  3}},
    { 5, { 3,  4,  5,  8}, {1, 2, 3,  4}},
    {10, { 4,  5,  6, 10}, {2, 3, 4,  5}},
    {15, { 5,  6,  8, 12}, {3, 4, 5,  6}},
    {20, { 6,  8, 10, 15}, {3, 5, 6,  8}},
    {30, { 8, 10, 12, 20}, {5, 8, 9, 12}},
};
// clang-format on
static_assert(std::size(kPay) == 6);

inline const PayRow& payRow(int destroyed) {
  const PayRow* row = &kPay[0];
  for (const auto& r : kPay)
    if (destroyed >= r.fromCount) row = &r;
  return *row;
}

// ---- the strike's grades: force bands of a destroyed target

struct GradeRow {
  int grade;
  float fromForce;     // included; the next row's start is excluded
  float kivarPow;      // transformation-meter gain per charging frame after this grade
  int powMin, powMax;  // the " Pow" label's random number
  const char* mirror;  // the reflection's trigger
};

// clang-format off
inline constexpr GradeRow kGrades[] = {
    // grade force kivar  pow     mirror
    {1,  88, 0.3f, 21, 30, "Mirror 2"},
    {2,  92, 0.4f, 31, 39, "Mirror 2"},
    {3,  96, 0.6f, 42, 50, "Mirror 2"},
    {4, 100, 0.8f, 53, 67, "Mirror 3"},
};
// clang-format on
static_assert(std::size(kGrades) == 4);
inline constexpr float kDestroyForce = 88;

// The grade of a strike force, 0 for a failed strike.
inline int gradeOf(float force) {
  int grade = 0;
  for (const auto& g : kGrades)
    if (force >= g.fromForce) grade = g.grade;
  return grade;
}

// The crack of a failed strike: the band's upper bound (excluded) and the planet's trigger.
struct CrackRow {
  float below;
  const char* trigger;
};

// clang-format off
inline constexpr CrackRow kCracks[] = {
    { 9, "Clrack 1"},  // a negative force included
    {18, "Clrack 2"},
    {27, "Clrack 3"},
    {36, "Clrack 4"},
    {45, "Clrack 5"},
    {54, "Clrack 6"},
    {65, "Clrack 6"},  // no crack numbered 7 is played
    {76, "Clrack 8"},
    {88, "Clrack 9"},
};
// clang-format on
static_assert(std::size(kCracks) == 9);

inline const char* crackTrigger(float force) {
  for (const auto& c : kCracks)
    if (force < c.below) return c.trigger;
  return nullptr;  // not a failed strike
}

// The power meter's speed-up after each destroyed target.
struct SpeedUpRow {
  float from;  // power_Point at or above this ...
  float add;
};
// clang-format off
inline constexpr SpeedUpRow kSpeedUps[] = {
    {0.6f, 0.4f},
    {1.5f, 0.3f},
    {2.5f, 0.2f},
    {4.0f, 0.15f},
    {6.0f, 0.05f},
};
// clang-format on
static_assert(std::size(kSpeedUps) == 5);
inline float speedUp(float powerPoint) {
  float add = 0;  // below 0.6 nothing is added
  for (const auto& s : kSpeedUps)
    if (powerPoint >= s.from) add = s.add;
  return add;
}

// ---- the strikers' animation sets, by fighter

struct AnimSet {
  const char* folder;
  const char* file;
};
inline std::string animPath(const char* root, const AnimSet& s) {
  return std::string(root) + s.folder + "/" + s.file + "_Controller";
}

inline constexpr const char* kPlanetAnimRoot = "Z_Ball/";
inline constexpr const char* kBossSceneAnimRoot = "ZZ_Boss_Earn_ball/Z_Player/";
inline constexpr const char* kBossLookRoot = "ZZ_Boss_Earn_ball/Z_Boss/";

// Planet scene: base and up to three forms ("" folder: the fighter has no such form).
struct PlanetSetRow {
  int fighter;
  AnimSet sets[4];
};
// clang-format off
inline constexpr PlanetSetRow kPlanetSets[] = {
    { 1, {{"Z_Zuvo_Base", "Z_Zuvo_Base"},           {"Z_Zuvo_SS1", "Z_Zuvo_SS1"},           {"Z_Zuvo_SS2", "Z_Zuvo_SS2"},           {"Z_Zuvo_SS3", "Z_Zuvo_SS3"}}},
    { 2, {{"Z_Kestal_Base", "Z_Kestal_Base"},       {"Z_Kestal_SS1", "Z_Kestal_SS1"},       {"Z_Kestal_SS2", "Z_Kestal_SS2"},       {"Z_Kestal_SS3", "Z_Kestal_SS3"}}},
    { 3, {{"Z_Poldar_Base", "Z_Poldar_Base"},       {"Z_Poldar_SS1", "Z_Poldar_SS1"},       {"Z_Poldar_SS2", "Z_Poldar_SS2"},       {"Z_Poldar_SS3", "Z_Poldar_SS3"}}},
    { 4, {{"Z_Qenra_Base", "Z_Qenra_Base"},         {"Z_Qenra_SS1", "Z_QeNra_SS1"},         {"Z_Qenra_SS2", "Z_QeNra_SS2"},         {"Z_Qenra_SS3", "Z_QeNra_SS3"}}},
    { 5, {{"Z_Black_ZUV_Base", "Z_B_ZUV_Base"},     {"Z_Black_ZUV_SS1", "Z_B_ZUV_SS1"},     {"Z_Black_ZUV_SS2", "Z_B_ZUV_SS2"},     {"Z_Black_ZUV_SS3", "Z_B_ZUV_SS3"}}},
    { 6, {{"Z_Nuvik_Base", "Z_Nuvik_Base"},         {"Z_Nuvik_SS1", "Z_Nuvik_SS1"},         {"Z_Nuvik_SS2", "Z_Nuvik_SS2"},         {"", ""}}},
    { 7, {{"Z_Yorq_Base", "Z_Yorq_Base"},           {"Z_Yorq_SS1", "Z_Yorq_SS1"},           {"Z_Yorq_SS2", "Z_Yorq_SS2"},           {"Z_Yorq_SS3", "Z_Yorq_SS3"}}},
    { 8, {{"Z_Hudlo_Base", "Z_Hudlo_Base"},         {"Z_Hudlo_1", "Z_Hudlo_SS1"},           {"Z_Hudlo_2", "Z_Hudlo_SS2"},           {"Z_Hudlo_3", "Z_Hudlo_SS3"}}},
    { 9, {{"ZZ_Ozzo_Base", "Z_Ozzo_Base"},          {"ZZ_Ozzo_SS1", "Z_Ozzo_SS1"},          {"ZZ_Ozzo_SS2", "Z_Ozzo_SS2"},          {"ZZ_Ozzo_SS3", "Z_Ozzo_SS3"}}},
    {10, {{"Z_F_PolQen_Base", "Z_F_PolQen_B"},      {"Z_F_PolQen_1", "Z_F_PolQen_1"},       {"Z_F_PolQen_2", "Z_F_PolQen_2"},       {"Z_F_PolQen_3", "Z_F_PolQen_3"}}},
    {11, {{"Z_B_Zuhud_Base", "Z_B_ZuHud_Base"},     {"Z_B_Zuhud_1", "Z_B_ZuHud_1"},         {"Z_B_Zuhud_2", "Z_B_ZuHud_2"},         {"Z_B_Zuhud_3", "Z_B_ZuHud_3"}}},
    {12, {{"Z_B_ZuNik_Base", "Z_B_ZuNik_B"},        {"Z_B_ZuNik_1", "Z_B_ZuNik_1"},         {"Z_B_ZuNik_2", "Z_B_ZuNik_2"},         {"Z_B_ZuNik_3", "Z_B_ZuNik_3"}}},
};

// Boss scene: base and up to four forms.
struct BossSceneSetRow {
  int fighter;
  AnimSet sets[5];
};
inline constexpr BossSceneSetRow kBossSceneSets[] = {
    { 1, {{"ZP_Zuv_Base", "ZP_ZuV_Base"},             {"ZP_Zuv_SS1", "ZP_Zuv_SS1"},             {"ZP_Zuv_SS2", "ZP_ZuV_SS2"},             {"ZP_Zuv_SS3", "ZP_ZuV_SS3"},             {"ZP_Zuv_SS4", "ZP_ZuV_SS4"}}},
    { 2, {{"ZP_Kestel_Base", "ZP_Kestel_Base"},       {"ZP_Kestel_SS1", "ZP_Kestel_SS1"},       {"ZP_Kestel_SS2", "ZP_Kestel_SS2"},       {"ZP_Kestel_SS3", "ZP_Kestel_SS3"},       {"ZP_Kestel_SS4", "ZP_Kestel_SS4"}}},
    { 3, {{"ZP_FPoldr_Base", "ZP_F_Poldr_B"},         {"ZP_FPoldr_SS1", "ZP_FPoldr_1"},         {"ZP_FPoldr_SS2", "ZP_FPoldr_2"},         {"ZP_FPoldr_SS3", "ZP_FPoldr_3"},         {"ZP_FPoldr_SS4", "ZP_FPoldr_4"}}},
    { 4, {{"ZP_QeN_Base", "ZP_Qen_Base"},             {"ZP_QeN_SS1", "ZP_Qen_SS1"},             {"ZP_QeN_SS2", "ZP_Qen_SS2"},             {"ZP_QeN_SS3", "ZP_Qen_SS3"},             {"ZP_QeN_SS4", "ZP_Qen_SS4"}}},
    { 5, {{"ZP_Black_Zuv_Base", "ZP_Black_Zuv_Base"}, {"ZP_Black_Zuv_SS1", "ZP_Black_Zuv_SS1"}, {"ZP_Black_Zuv_SS2", "ZP_Black_Zuv_SS2"}, {"ZP_Black_Zuv_SS3", "ZP_Black_Zuv_SS3"}, {"ZP_Black_Zuv_SS4", "ZP_Black_Zuv_SS4"}}},
    { 6, {{"ZP_Nuvik_Base", "ZP_Nuvik_Base"},         {"ZP_Nuvik_SS1", "ZP_Nuvik_SS1"},         {"ZP_Nuvik_SS2", "ZP_Nuvik_SS2"},         {"ZP_Nuvik_SS3", "ZP_Nuvik_SS3"},         {"", ""}}},
    { 7, {{"ZP_Yorq_Base", "ZP_YRq_Base"},            {"ZP_Yorq_SS1", "ZP_YRq_SS1"},            {"ZP_Yorq_SS2", "ZP_YRq_SS2"},            {"ZP_Yorq_SS3", "ZP_YRq_SS3"},            {"ZP_Yorq_SS4", "ZP_YRq_SS4"}}},
    { 8, {{"ZP_Hudlo_Base", "ZP_Hudlo_Base"},         {"ZP_Hudlo_1", "ZP_Hudlo_1"},             {"ZP_Hudlo_2", "ZP_Hudlo_2"},             {"ZP_Hudlo_God", "ZP_Hudlo_God"},         {"ZP_Hudlo_Blue", "ZP_Hudlo_Blue"}}},
    { 9, {{"ZP_Ozzo_Base", "ZP_Ozzo_Base"},           {"ZP_Ozzo_SS1", "ZP_OZZ_SS1"},            {"ZP_Ozzo_SS3", "ZP_OZZ_SS3"},            {"ZP_Ozzo_SS4", "ZP_OZZ_SS4"},            {"ZP_Ozzo_Blue", "ZP_OZZ_Blue"}}},
    {10, {{"ZP_F_PolQen_Base", "ZP_F_PolQen_B"},      {"ZP_F_PolQen_1", "ZP_F_PolQen_1"},       {"ZP_F_PolQen_2", "ZP_F_PolQen_2"},       {"ZP_F_PolQen_3", "ZP_F_PolQen_3"},       {"ZP_F_PolQen_4", "ZP_F_PolQen_4"}}},
    {11, {{"ZP_B_Zuhud_Base", "ZP_B_ZuHud_B"},        {"ZP_B_Zuhud_1", "ZP_B_ZuHud_1"},         {"ZP_B_Zuhud_2", "ZP_B_ZuHud_2"},         {"ZP_B_Zuhud_3", "ZP_B_ZuHud_3"},         {"ZP_B_Zuhud_4", "ZP_B_ZuHud_4"}}},
    {12, {{"ZP_B_ZuNik_Base", "ZP_B_ZuNik_B"},        {"ZP_B_ZuNik_1", "ZP_B_ZuNik_1"},         {"ZP_B_ZuNik_2", "ZP_B_ZuNik_2"},         {"ZP_B_ZuNik_3", "ZP_B_ZuNik_3"},         {"ZP_B_ZuNik_4", "ZP_B_ZuNik_4"}}},
};
// clang-format on
inline constexpr int kFighters = 12;
static_assert(std::size(kPlanetSets) == kFighters);
static_assert(std::size(kBossSceneSets) == kFighters);
constexpr bool setRowsInOrder() {
  for (std::size_t i = 0; i < std::size(kPlanetSets); ++i)
    if (kPlanetSets[i].fighter != static_cast<int>(i) + 1 ||
        kBossSceneSets[i].fighter != static_cast<int>(i) + 1)
      return false;
  return true;
}
static_assert(setRowsInOrder());

// The animation set of fighter 1..12 in form `form` (0 = base) of the planet or boss scene; ""
// for a fighter outside 1..12 or a form it lacks.
std::string planetSetPath(int fighter, int form);
std::string bossSceneSetPath(int fighter, int form);

// ---- the thirty boss targets, in the order a run meets them

struct BossTargetRow {
  int entry;        // 0..29
  const char* set;  // completes "ZZ_Boss_Earn_ball/Z_Boss/"
  float y;          // height it stands (or hovers) at
  float hue;        // degrees: its colours
  float menace;     // 0..1: size, bulk, darkness
  int hair;         // 0..3
};
// clang-format off
inline constexpr BossTargetRow kBossTargets[] = {
    // no  set                            y      hue   menace hair
    { 0, "ZB_Grunt/ZB_Grunt_Controller",       -0.35f,  20, 0.00f, 0},
    { 1, "ZB_Brawler/ZB_Brawler_Controller",   -0.35f,  95, 0.04f, 1},
    { 2, "ZB_Horn/ZB_Horn_Controller",         -0.35f, 200, 0.08f, 3},
    { 3, "ZB_Raider/ZB_Raider_Controller",     -0.35f, 300, 0.11f, 2},
    { 4, "ZB_Stone/ZB_Stone_Controller",       -0.35f,  40, 0.15f, 0},
    { 5, "ZB_Viper/ZB_Viper_Controller",        0.25f, 140, 0.18f, 2},
    { 6, "ZB_Tusk/ZB_Tusk_Controller",         -0.35f, 350, 0.22f, 3},
    { 7, "ZB_Frost/ZB_Frost_Controller",       -0.35f, 190, 0.25f, 1},
    { 8, "ZB_Ember/ZB_Ember_Controller",       -0.35f,  10, 0.29f, 1},
    { 9, "ZB_Warden/ZB_Warden_Controller",     -0.35f, 260, 0.32f, 0},
    {10, "ZB_Reaver/ZB_Reaver_Controller",      0.35f, 320, 0.36f, 2},
    {11, "ZB_Golem/ZB_Golem_Controller",       -0.35f,  60, 0.39f, 0},
    {12, "ZB_Phantom/ZB_Phantom_Controller",    0.45f, 170, 0.43f, 2},
    {13, "ZB_Brute/ZB_Brute_Controller",       -0.35f,  30, 0.46f, 3},
    {14, "ZB_Tempest/ZB_Tempest_Controller",   -0.35f, 220, 0.50f, 1},
    {15, "ZB_Marauder/ZB_Marauder_Controller", -0.35f, 280, 0.53f, 3},
    {16, "ZB_Cinder/ZB_Cinder_Controller",      0.30f,   0, 0.57f, 1},
    {17, "ZB_Jade/ZB_Jade_Controller",         -0.35f, 130, 0.60f, 2},
    {18, "ZB_Titan/ZB_Titan_Controller",       -0.35f,  45, 0.64f, 0},
    {19, "ZB_Wraith/ZB_Wraith_Controller",      0.50f, 250, 0.67f, 2},
    {20, "ZB_Onyx/ZB_Onyx_Controller",         -0.35f, 330, 0.71f, 3},
    {21, "ZB_Storm/ZB_Storm_Controller",       -0.35f, 205, 0.74f, 1},
    {22, "ZB_Blaze/ZB_Blaze_Controller",        0.35f,  15, 0.78f, 3},
    {23, "ZB_Venom/ZB_Venom_Controller",       -0.35f, 110, 0.81f, 2},
    {24, "ZB_Colossus/ZB_Colossus_Controller", -0.35f,  55, 0.85f, 0},
    {25, "ZB_Eclipse/ZB_Eclipse_Controller",    0.55f, 275, 0.88f, 2},
    {26, "ZB_Inferno/ZB_Inferno_Controller",   -0.35f, 355, 0.92f, 3},
    {27, "ZB_Abyss/ZB_Abyss_Controller",       -0.35f, 235, 0.95f, 1},
    {28, "ZB_Tyrant/ZB_Tyrant_Controller",     -0.35f, 300, 0.98f, 3},
    {29, "ZB_Overlord/ZB_Overlord_Controller",  0.40f,  25, 1.00f, 3},
};
// clang-format on
inline constexpr int kBossTargetCount = 30;
static_assert(std::size(kBossTargets) == kBossTargetCount);
constexpr bool bossTargetsInOrder() {
  for (std::size_t i = 0; i < std::size(kBossTargets); ++i)
    if (kBossTargets[i].entry != static_cast<int>(i)) return false;
  return true;
}
static_assert(bossTargetsInOrder());
// Once every boss has been met, the next ones are drawn from these entries.
inline constexpr int kRandomBossFrom = 10, kRandomBossTo = 29;

// ---- the planets' looks: entries 0..17 are drawn at random, entry 18 is the shattered one

inline constexpr int kPlanetLooks = 18;
inline constexpr int kShatteredLook = 18;

}  // namespace sky::strike
