/*
 * Builds the names under which progress is stored, from a number or from a fighter and a field.
 * The numbered families go through numbered(), and fighter() joins a prefix to a suffix; both
 * return nullopt when the number is out of range, so a caller that dereferences without a test
 * must stay within the limits. allKeys() calls the same functions to list the names, which keeps
 * their spelling in one place.
 */
#include "game/core/StoreKeys.hpp"

#include <iterator>
#include <vector>

#include "engine/store/KeyValueStore.hpp"

namespace sky::keys {
namespace {

// Both limits are inclusive. For example, ladder 2 gives BOSS_CHANLLENGER_2, and a tail, where
// there is one, follows the number.
std::optional<std::string> numbered(const char* stem, int n, int lo, int hi,
                                    const char* tail = "") {
  if (n < lo || n > hi) return std::nullopt;
  return std::string(stem) + std::to_string(n) + tail;
}

// The key beside each suffix lets the compiler check the table's order and gives allKeys()
// something to iterate over.
struct SuffixRow {
  FighterKey key;
  const char* suffix;
};

// One row per FighterKey, in the enum's order.
// clang-format off
constexpr SuffixRow kSuffixes[] = {
    {FighterKey::HEALTH,     "_HEALTH"},
    {FighterKey::MANA,       "_MANA"},
    {FighterKey::DAME,       "_DAME"},
    {FighterKey::SKILL_1,    "_SKILL_1"},
    {FighterKey::SKILL_2,    "_SKILL_2"},
    {FighterKey::SKILL_3,    "_SKILL_3"},
    {FighterKey::COMBO,      "_COMBO"},
    {FighterKey::KIVA_LEVEL, "_KIVA_LEVEL"},
    {FighterKey::LEVEL,      "_LEVEL"},
    {FighterKey::UNLOCK,     "_UNLOCK"},
    {FighterKey::EXP,        "_EXP"},
};
// clang-format on
static_assert(std::size(kSuffixes) == kFighterKeyCount);

// suffix() indexes the table by enum value, so a row out of place would make one field read and
// write another field's key. Evaluated in a static_assert, this stops the build instead.
constexpr bool suffixesInOrder() {
  for (int i = 0; i < kFighterKeyCount; ++i)
    if (static_cast<int>(kSuffixes[i].key) != i) return false;
  return true;
}
static_assert(suffixesInOrder());

// Has no range check: it relies on the two assertions above and on a valid enumerator.
const char* suffix(FighterKey k) {
  return kSuffixes[static_cast<int>(k)].suffix;
}

}  // namespace

std::optional<std::string> bossChallenger(int n) {
  return numbered("BOSS_CHANLLENGER_", n, 1, kChallengeLadders);
}
std::optional<std::string> planetChallenge(int n) {
  return numbered("P_CHALLENGE_", n, 1, kStrikeChallenges);
}
std::optional<std::string> bossTargetChallenge(int n) {
  return numbered("B_CHALLENGE_", n, 1, kStrikeChallenges);
}
std::optional<std::string> watchAdsLadder(int n) {
  return numbered("WyrmWatch", n, kFirstAdsLadder, kLastAdsLadder, "xAdsVal");
}
int readWatchAdsLadder(const KeyValueStore& store, int n) {
  const auto key = watchAdsLadder(n);
  // The ladder's own number serves as the fallback value, so an unset ladder n reads as n, while a
  // number outside the range reads as 0.
  return key ? store.getInt(*key, n) : 0;
}

// Quests count from 0, unlike ladders and fighters, so the last valid number is kQuestKeys - 1.
std::optional<std::string> questProgress(int q) {
  return numbered("QuestProgresses", q, 0, kQuestKeys - 1);
}
std::optional<std::string> completedQuest(int q) {
  return numbered("CompletedQuests", q, 0, kQuestKeys - 1);
}
std::optional<std::string> claimedBonus(int q) {
  return numbered("ClaimedBonus", q, 0, kQuestKeys - 1);
}

std::optional<std::string> fighter(int index, FighterKey which) {
  if (index < 1 || index > kFighterCount) return std::nullopt;
  const FighterPrefixes& p = kFighterPrefixes[index - 1];
  // UNLOCK and EXP have their own prefixes, so a fighter's keys need not share one stem. Take the
  // prefix from here instead of cutting it from another key.
  const char* prefix = which == FighterKey::UNLOCK ? p.unlock
                       : which == FighterKey::EXP  ? p.exp
                                                   : p.main;
  return std::string(prefix) + suffix(which);
}

// The loops use the same limits as the key functions, so each dereferenced optional holds a value.
// A new key family has to be added here by hand, while a new row in kSuffixes is picked up for all
// fighters by the last loop.
std::vector<std::string> allKeys() {
  std::vector<std::string> out = {
      FIRST_LOG_GAME, CHARACTER_SELECT, LEVELS, TOTAL_BALL, TOTAL_POINT, TOTAL_DP, MUTE, PP, LIKE};
  for (int n = 1; n <= kChallengeLadders; ++n) out.push_back(*bossChallenger(n));
  for (int n = 1; n <= kStrikeChallenges; ++n) out.push_back(*planetChallenge(n));
  for (int n = 1; n <= kStrikeChallenges; ++n) out.push_back(*bossTargetChallenge(n));
  out.push_back(GET_EARN_BALL_REWARD_LEVEL);
  for (int n = kFirstAdsLadder; n <= kLastAdsLadder; ++n) out.push_back(*watchAdsLadder(n));
  for (const char* k :
       {QUEST6_AMOUNT, SET_NEW_YORQ, QENRA_SET_ABLITY, YORQ_NUVIK_BLACKZU_SET_ABLITY,
        HUDLO_OZZO_SET_ABLITY, FUSION_POLQEN_ZUHUD_ZUNIK_SET_ABLITY})
    out.push_back(k);
  for (int q = 0; q < kQuestKeys; ++q) out.push_back(*questProgress(q));
  for (int q = 0; q < kQuestKeys; ++q) out.push_back(*completedQuest(q));
  for (int q = 0; q < kQuestKeys; ++q) out.push_back(*claimedBonus(q));
  for (int i = 1; i <= kFighterCount; ++i)
    for (const SuffixRow& row : kSuffixes) out.push_back(*fighter(i, row.key));
  return out;
}

}  // namespace sky::keys
