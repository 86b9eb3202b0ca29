#pragma once
// The ten quests: target, bar scale and the wording the panel shows.

#include <array>

namespace sky {

inline constexpr int kQuestCount = 10;
inline constexpr int kQuestBonusBalls = 1000;
inline constexpr int kSpendingQuest = 6;  // sums the prices reported in "Quest6Amount"

struct QuestRow {
  int target;        // the counter completes the quest at this value
  float barDivisor;  // bar value = counter / barDivisor, full at 1
  const char* title;
  const char* description;
};

// One row per quest, in quest-number order.
inline constexpr std::array<QuestRow, kQuestCount> kQuests = {{
    {10, 10, "Challenger", "Win 10 boss-challenge fights"},                 // 0
    {2, 2, "Sponsor", "Watch 2 reward videos to the end"},                  // 1
    {1, 1, "Zuvo Awakens", "Buy a transformation level for Zuvo"},          // 2
    {1, 1, "Kestal Awakens", "Buy a transformation level for Kestal"},      // 3
    {2, 2, "Poldar Rising", "Buy 2 transformation levels for Poldar"},      // 4
    {2, 2, "Qenra Rising", "Buy 2 transformation levels for Qenra"},        // 5
    {1500, 1500, "Big Spender", "Spend 1500 balls or points on upgrades"},  // 6
    {5, 5, "Arena Regular", "Win 5 boss-challenge fights"},                 // 7
    {10, 10, "Storyteller", "Win 10 story fights"},                         // 8
    {3, 3, "Technique", "Buy 3 skill or combo upgrades"},                   // 9
}};

}  // namespace sky
