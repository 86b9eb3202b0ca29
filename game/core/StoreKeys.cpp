#include "game/core/StoreKeys.hpp"

#include <vector>

#include "engine/store/KeyValueStore.hpp"

namespace sky::keys {
namespace {

std::optional<std::string> numbered(const char* stem, int n, int lo, int hi,
                                    const char* tail = "") {
  if (n < lo || n > hi) return std::nullopt;
  return std::string(stem) + std::to_string(n) + tail;
}

const char* suffix(FighterKey k) {
  switch (k) {
    case FighterKey::HEALTH: return "_HEALTH";
    case FighterKey::MANA: return "_MANA";
    case FighterKey::DAME: return "_DAME";
    case FighterKey::SKILL_1: return "_SKILL_1";
    case FighterKey::SKILL_2: return "_SKILL_2";
    case FighterKey::SKILL_3: return "_SKILL_3";
    case FighterKey::COMBO: return "_COMBO";
    case FighterKey::KIVA_LEVEL: return "_KIVA_LEVEL";
    case FighterKey::LEVEL: return "_LEVEL";
    case FighterKey::UNLOCK: return "_UNLOCK";
    case FighterKey::EXP: return "_EXP";
  }
  return "";
}

}  // namespace

std::optional<std::string> bossChallenger(int n) { return numbered("BOSS_CHANLLENGER_", n, 1, 4); }
std::optional<std::string> planetChallenge(int n) { return numbered("P_CHALLENGE_", n, 1, 5); }
std::optional<std::string> bossTargetChallenge(int n) { return numbered("B_CHALLENGE_", n, 1, 5); }
std::optional<std::string> watchAdsLadder(int n) { return numbered("WyrmWatch", n, 2, 5, "xAdsVal"); }
int readWatchAdsLadder(const KeyValueStore& store, int n) {
  const auto key = watchAdsLadder(n);
  return key ? store.getInt(*key, n) : 0;
}

std::optional<std::string> questProgress(int q) { return numbered("QuestProgresses", q, 0, 9); }
std::optional<std::string> completedQuest(int q) { return numbered("CompletedQuests", q, 0, 9); }
std::optional<std::string> claimedBonus(int q) { return numbered("ClaimedBonus", q, 0, 9); }

std::optional<std::string> fighter(int index, FighterKey which) {
  if (index < 1 || index > kFighterCount) return std::nullopt;
  const FighterPrefixes& p = kFighterPrefixes[index - 1];
  const char* prefix = which == FighterKey::UNLOCK ? p.unlock
                       : which == FighterKey::EXP  ? p.exp
                                                   : p.main;
  return std::string(prefix) + suffix(which);
}

std::vector<std::string> allKeys() {
  std::vector<std::string> out = {FIRST_LOG_GAME, CHARACTER_SELECT, LEVELS, TOTAL_BALL,
                                  TOTAL_POINT, TOTAL_DP, MUTE, PP, LIKE};
  for (int n = 1; n <= 4; ++n) out.push_back(*bossChallenger(n));
  for (int n = 1; n <= 5; ++n) out.push_back(*planetChallenge(n));
  for (int n = 1; n <= 5; ++n) out.push_back(*bossTargetChallenge(n));
  out.push_back(GET_EARN_BALL_REWARD_LEVEL);
  for (int n = 2; n <= 5; ++n) out.push_back(*watchAdsLadder(n));
  for (const char* k : {QUEST6_AMOUNT, SET_NEW_YORQ, QENRA_SET_ABLITY,
                        YORQ_NUVIK_BLACKZU_SET_ABLITY, HUDLO_OZZO_SET_ABLITY,
                        FUSION_POLQEN_ZUHUD_ZUNIK_SET_ABLITY})
    out.push_back(k);
  for (int q = 0; q <= 9; ++q) out.push_back(*questProgress(q));
  for (int q = 0; q <= 9; ++q) out.push_back(*completedQuest(q));
  for (int q = 0; q <= 9; ++q) out.push_back(*claimedBonus(q));
  for (int i = 1; i <= kFighterCount; ++i)
    for (int k = 0; k <= static_cast<int>(FighterKey::EXP); ++k)
      out.push_back(*fighter(i, static_cast<FighterKey>(k)));
  return out;
}

}  // namespace sky::keys
