#pragma once
// The ten quests: target, bar scale and the wording the panel shows. Read by QuestProgress (the
// targets), Quests (bars and texts) and the menu's builder (titles and descriptions).

#include <iterator>

#include "game/core/StoreKeys.hpp"

namespace sky {

inline constexpr int kQuestCount = 10;
inline constexpr int kQuestBonusBalls = 1000;
inline constexpr int kSpendingQuest = 6;  // sums the prices reported in "Quest6Amount"

struct QuestRow {
  int quest;         // the quest number: the digit of its "QuestProgresses<n>" keys
  int target;        // the counter completes the quest at this value
  float barDivisor;  // bar value = counter / barDivisor, full at 1
  const char* title;
  const char* description;
};

// One row per quest, in quest-number order.
// clang-format off
inline constexpr QuestRow kQuests[] = {
    // quest target  bar  title             description
    {0,     10,     10, "Challenger",     "Win 10 boss-challenge fights"},
    {1,      2,      2, "Sponsor",        "Watch 2 reward videos to the end"},
    {2,      1,      1, "PELTA Awakens",  "Buy a transformation level for PELTA"},
    {3,      1,      1, "LUMOKA Awakens", "Buy a transformation level for LUMOKA"},
    {4,      2,      2, "RUMBI Rising",   "Buy 2 transformation levels for RUMBI"},
    {5,      2,      2, "ZEMBO Rising",   "Buy 2 transformation levels for ZEMBO"},
    {6,   1500,   1500, "Big Spender",    "Spend 1500 balls or points on upgrades"},
    {7,      5,      5, "Arena Regular",  "Win 5 boss-challenge fights"},
    {8,     10,     10, "Storyteller",    "Win 10 story fights"},
    {9,      3,      3, "Technique",      "Buy 3 skill or combo upgrades"},
};
// clang-format on
static_assert(std::size(kQuests) == kQuestCount);
static_assert(keys::kQuestKeys == kQuestCount, "every quest has its three store keys");

// Every row sits at its own quest number.
constexpr bool questTableInOrder() {
  for (int i = 0; i < kQuestCount; ++i)
    if (kQuests[i].quest != i) return false;
  return true;
}
static_assert(questTableInOrder());

}  // namespace sky
