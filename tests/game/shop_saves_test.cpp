// Every purchase the shop makes is one flush, holding the goods, their payment and the quest
// step they earn together (the kill test shows the same of the real game's saves).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shop_support.hpp"

namespace sky {
namespace {

using test::ShopWorld;

TEST(ShopSaves, EachKindOfPurchaseIsOneFlushWithItsQuestStep) {
  struct Case {
    const char* what;
    const char* script;                                // from the shop's first page, fighter 1's
    std::vector<std::pair<const char*, int>> changed;  // keys and how much each moves
  } cases[] = {
      {"health level",
       "click Health",
       {{"ZUVO_HEALTH", 5}, {"TOTAL_POINT", -5}, {"QuestProgresses6", 5}}},
      {"skill level",
       "click Add_Skill_Object\nclick Skill_2",
       {{"ZUVO_SKILL_2", 1},
        {"TOTAL_BALL", -500},
        {"QuestProgresses9", 1},
        {"QuestProgresses6", 500}}},
      {"combo level",
       "click Add_Skill_Object\nclick Com_Bo",
       {{"ZUVO_COMBO", 1},
        {"TOTAL_POINT", -50},
        {"QuestProgresses9", 1},
        {"QuestProgresses6", 50}}},
      {"form level",
       "click Kiva_Level",
       {{"ZUVO_KIVA_LEVEL", 1},
        {"TOTAL_BALL", -500},
        {"QuestProgresses2", 1},
        {"QuestProgresses6", 500}}},
      {"fighter unlock",
       "click Add_Hudlo_Abbility\nclick Kiva_Level",
       {{"HUDLO_KIVA_LEVEL", 1}, {"HUDLO_UNLOCK", 1}, {"TOTAL_BALL", -8000}}},
      {"fusion",
       "click Open_Fusion\nclick Active_Fusion",
       {{"YORQ_UNLOCK", 1}, {"TOTAL_BALL", -30000}, {"TOTAL_DP", -15000}}},
      {"exchange",
       "click Open_Shop_Game\nclick Trans_500_Duel",
       {{"TOTAL_BALL", -2000}, {"TOTAL_DP", 500}}},
  };
  for (const auto& c : cases) {
    ShopWorld w({{"CHARACTER_SELECT", 1},
                 {"ZUVO_LEVEL", 25},
                 {"KESTAL_LEVEL", 25},
                 {"TOTAL_BALL", 100000},
                 {"TOTAL_POINT", 1000},
                 {"TOTAL_DP", 20000}});
    w.open();
    std::vector<int> before;
    for (const auto& [key, by] : c.changed) before.push_back(w.store().getInt(key));
    const int flushes = w.store().flushCount();
    ASSERT_EQ(w.run(std::string(c.script) + "\nwait 1"), 0) << c.what << ": " << w.err();
    EXPECT_EQ(w.store().flushCount(), flushes + 1) << c.what;
    for (std::size_t i = 0; i < c.changed.size(); ++i)
      EXPECT_EQ(w.store().getInt(c.changed[i].first) - before[i], c.changed[i].second)
          << c.what << ": " << c.changed[i].first;
  }
}

}  // namespace
}  // namespace sky
