#pragma once
// Every key of the saved progress is formed here and nowhere else.

#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sky {
class KeyValueStore;
}

namespace sky::keys {

// Global keys.
inline constexpr const char* FIRST_LOG_GAME = "FIRST_LOG_GAME";
inline constexpr const char* CHARACTER_SELECT = "CHARACTER_SELECT";
inline constexpr const char* LEVELS = "LEVELS";
inline constexpr const char* TOTAL_BALL = "TOTAL_BALL";
inline constexpr const char* TOTAL_POINT = "TOTAL_POINT";
inline constexpr const char* TOTAL_DP = "TOTAL_DP";
inline constexpr const char* MUTE = "MUTE";
inline constexpr const char* PP = "pp";  // string: present once the privacy notice was accepted
inline constexpr const char* LIKE = "LIKE";
inline constexpr const char* GET_EARN_BALL_REWARD_LEVEL = "GET_EARN_BALL_REWARD_LEVEL";
inline constexpr const char* QUEST6_AMOUNT = "Quest6Amount";
inline constexpr const char* SET_NEW_YORQ = "SET_NEW_YORQ";
inline constexpr const char* QENRA_SET_ABLITY = "QENRA_SET_ABLITY";
inline constexpr const char* YORQ_NUVIK_BLACKZU_SET_ABLITY = "YORQ_NUVIK_BLACKZU_SET_ABLITY";
inline constexpr const char* HUDLO_OZZO_SET_ABLITY = "HUDLO_OZZO_SET_ABLITY";
inline constexpr const char* FUSION_POLQEN_ZUHUD_ZUNIK_SET_ABLITY =
    "FUSION_POLQEN_ZUHUD_ZUNIK_SET_ABLITY";

// How many numbered keys each family has; the key functions and allKeys() both read these.
inline constexpr int kChallengeLadders = 4;  // the challenge ladders with 1..4 bosses
inline constexpr int kStrikeChallenges = 5;  // the strike challenges 1..5 of each kind
inline constexpr int kFirstAdsLadder = 2, kLastAdsLadder = 5;
inline constexpr int kQuestKeys = 10;  // quests 0..9

// "BOSS_CHANLLENGER_1".."4": frontier of the challenge ladder with n bosses.
std::optional<std::string> bossChallenger(int n);
// "P_CHALLENGE_1".."5" and "B_CHALLENGE_1".."5": best counts of the strike challenges.
std::optional<std::string> planetChallenge(int n);
std::optional<std::string> bossTargetChallenge(int n);
// "WyrmWatch2xAdsVal".."WyrmWatch5xAdsVal": videos still to watch on ad ladder n.
std::optional<std::string> watchAdsLadder(int n);
// Reads ladder n's count; an absent key reads n itself (0 for n outside 2..5).
int readWatchAdsLadder(const KeyValueStore& store, int n);

// Quest keys: the stem followed by the quest number 0..9 as one digit.
std::optional<std::string> questProgress(int quest);
std::optional<std::string> completedQuest(int quest);
std::optional<std::string> claimedBonus(int quest);

// Per-fighter keys, by character index 1..12.
enum class FighterKey {
  HEALTH,
  MANA,
  DAME,
  SKILL_1,
  SKILL_2,
  SKILL_3,
  COMBO,
  KIVA_LEVEL,
  LEVEL,
  UNLOCK,
  EXP  // stays last: kFighterKeyCount counts up to it
};
inline constexpr int kFighterKeyCount = static_cast<int>(FighterKey::EXP) + 1;

inline constexpr int kFighterCount = 12;

struct FighterPrefixes {
  int character;  // the character index the row belongs to
  const char* main;
  const char* unlock;
  const char* exp;
};

// One row per fighter, in character index order (index 1 first).
// clang-format off
inline constexpr FighterPrefixes kFighterPrefixes[] = {
    // index  main      unlock    exp
    { 1,  "ZUVO",   "ZUV",    "ZUV"},     // Zuvo
    { 2,  "KESTAL", "KSTL",   "KSTL"},    // Kestal
    { 3,  "POLDAR", "POLD",   "POLD"},    // Poldar
    { 4,  "QENRA",  "QENR",   "QEN"},     // Qenra
    { 5,  "B_ZUV",  "B_ZUV",  "B_ZUV"},   // BlackZu
    { 6,  "NUVIK",  "NUVIK",  "NUVIK"},   // Nuvik
    { 7,  "YORQ",   "YORQ",   "YORQ"},    // Yorq
    { 8,  "HUDLO",  "HUDLO",  "HUDLO"},   // Hudlo
    { 9,  "OZZO",   "OZZO",   "OZZO"},    // Ozzo
    {10,  "POLQEN", "POLQEN", "POLQEN"},  // PolQen
    {11,  "ZUHUD",  "ZUHUD",  "ZUHUD"},   // Zuhud
    {12,  "ZUNIK",  "ZUNIK",  "ZUNIK"},   // Zunik
};
// clang-format on
static_assert(std::size(kFighterPrefixes) == kFighterCount);

// Every row sits at its own character index.
constexpr bool fighterPrefixesInOrder() {
  for (int i = 0; i < kFighterCount; ++i)
    if (kFighterPrefixes[i].character != i + 1) return false;
  return true;
}
static_assert(fighterPrefixesInOrder());

// The key of a fighter's value; nothing for an index outside 1..12 (the caller skips the step).
std::optional<std::string> fighter(int characterIndex, FighterKey which);

// Every key the game can write, for tools and tests.
std::vector<std::string> allKeys();

}  // namespace sky::keys
