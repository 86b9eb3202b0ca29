// The campaign's spending policy and a short campaign up the ladder.
#include <gtest/gtest.h>

#include "game/core/StoreKeys.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/sim/Campaign.hpp"
#include "game/sim/FightRun.hpp"
#include "game/sim/SimReport.hpp"

namespace sky::sim {
namespace {

using keys::FighterKey;

int level(const KeyValueStore& s, FighterKey k) {
  return s.getInt(*keys::fighter(1, k));
}

TEST(SimCampaign, BallsBuyTheNextFormFirstAndPointsBuyValueStepsInTurn) {
  MemoryStore s;
  loadEntries(s, freshStore());
  s.setInt(keys::TOTAL_POINT, 17);
  s.setInt(keys::TOTAL_BALL, 1600);
  // 1600 balls: the first form (500); the next costs 4000. 17 points: damage, health, damage
  // (5 each), 2 left. A newcomer never casts a skill, so none is bought.
  EXPECT_EQ(spendByPolicy(s, 1, BotStyle::Newcomer), 4);
  EXPECT_EQ(level(s, FighterKey::KIVA_LEVEL), 1);
  EXPECT_EQ(s.getInt(keys::TOTAL_BALL), 1100);
  EXPECT_EQ(level(s, FighterKey::DAME), 10);
  EXPECT_EQ(level(s, FighterKey::HEALTH), 5);
  EXPECT_EQ(level(s, FighterKey::MANA), 0);
  EXPECT_EQ(s.getInt(keys::TOTAL_POINT), 2);
  for (FighterKey k : {FighterKey::SKILL_1, FighterKey::SKILL_2, FighterKey::SKILL_3})
    EXPECT_EQ(level(s, k), k == FighterKey::SKILL_1 ? 1 : 0) << "no skill bought";

  // As many forms in a row as the balls pay for.
  s.setInt(keys::TOTAL_BALL, 12100);
  EXPECT_EQ(spendByPolicy(s, 1, BotStyle::Newcomer), 2);  // 4000 + 8000
  EXPECT_EQ(level(s, FighterKey::KIVA_LEVEL), 3);
  EXPECT_EQ(s.getInt(keys::TOTAL_BALL), 100);

  // The turn goes on where the stored levels left it: health, then energy.
  s.setInt(keys::TOTAL_POINT, 10);
  EXPECT_EQ(spendByPolicy(s, 1), 2);
  EXPECT_EQ(level(s, FighterKey::HEALTH), 10);
  EXPECT_EQ(level(s, FighterKey::MANA), 5);
  EXPECT_EQ(s.getInt(keys::TOTAL_POINT), 0);
  // Too little of either: nothing bought.
  EXPECT_EQ(spendByPolicy(s, 1), 0);
}

// Skills are for a bot that casts them, and only with what the next form does not need.
TEST(SimCampaign, OnlyABotThatCastsSkillsBuysThem) {
  struct Case {
    BotStyle style;
    int form, balls;
    int skill1, skill2, left;
  } cases[] = {
      {BotStyle::Skilled, 8, 1600, 2, 1, 100},  // every form bought: skill 2 (500), skill 1 (1000)
      {BotStyle::Newcomer, 8, 1600, 1, 0, 1600},  // never casts: keeps the balls
      {BotStyle::Idle, 8, 1600, 1, 0, 1600},
      {BotStyle::Skilled, 3, 3000, 1, 0, 3000},  // the next form (13000) needs them all
      {BotStyle::Skilled, 3, 13600, 1, 0, 600},  // the form (13000) first; the next needs the rest
  };
  for (const Case& c : cases) {
    MemoryStore s;
    loadEntries(s, freshStore());
    s.setInt(keys::TOTAL_POINT, 0);
    s.setInt(*keys::fighter(1, FighterKey::KIVA_LEVEL), c.form);
    s.setInt(keys::TOTAL_BALL, c.balls);
    spendByPolicy(s, 1, c.style);
    EXPECT_EQ(level(s, FighterKey::SKILL_1), c.skill1) << botStyleName(c.style) << c.form;
    EXPECT_EQ(level(s, FighterKey::SKILL_2), c.skill2) << botStyleName(c.style) << c.form;
    EXPECT_EQ(s.getInt(keys::TOTAL_BALL), c.left) << botStyleName(c.style) << c.form;
  }
}

TEST(SimCampaign, FormPricesFollowTheShopLadders) {
  struct Case {
    int fighter, level, price;
  } cases[] = {{1, 0, 500},   {1, 1, 4000},   {1, 7, 35000}, {1, 8, 0}, {4, 2, 8000},
               {6, 1, 40000}, {6, 3, 120000}, {6, 4, 0},     {7, 0, 0},  // fusion only
               {7, 1, 15000}, {1, -1, 0},     {13, 0, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(nextFormPrice(c.fighter, c.level), c.price) << c.fighter << " at " << c.level;
}

// A fight still on at the time limit is cut and reported apart, with its length: it is neither
// a loss nor a win.
TEST(SimCampaign, AnUndecidedFightIsReportedApartWithItsLength) {
  FightSetup f;
  f.level = 1;
  f.store = freshStore();
  f.style = BotStyle::Idle;  // touches nothing; the boss of level 1 needs longer than this
  f.maxSeconds = 2;
  f.registerScenes = registerGameScenes;
  const FightOutcome cut = playFight(f);
  EXPECT_TRUE(cut.timedOut);
  EXPECT_FALSE(cut.won);
  EXPECT_EQ(cut.frames, 120);
  EXPECT_EQ(cut.bossHealthLeftPercent, 100);

  FightOutcome won, lost;
  won.won = true, won.frames = 600;
  lost.frames = 1200;
  const TargetRow row = summarize("1", 1, {won, lost, cut});
  EXPECT_EQ(row.runs, 3);
  EXPECT_EQ(row.timeouts, 1);
  EXPECT_EQ(row.losses(), 1);
  EXPECT_DOUBLE_EQ(row.winRate(), 0.5) << "of the decided fights";
  EXPECT_DOUBLE_EQ(row.medianSeconds, 15) << "the decided fights' length";
  EXPECT_DOUBLE_EQ(row.undecidedSeconds, 2);
  const std::string table = formatTable({row});
  EXPECT_NE(table.find("undecided"), std::string::npos) << table;
  EXPECT_NE(formatCsv({row}).find(",1,2.00,100\n"), std::string::npos) << formatCsv({row});

  // In the campaign too: cut fights are counted apart, and the level is not cleared by them.
  CampaignSetup setup;
  setup.lastLevel = 1;
  setup.style = BotStyle::Idle;
  setup.maxSeconds = 2;
  setup.stuckAfter = 2;
  setup.registerScenes = registerGameScenes;
  const CampaignReport r = runCampaign(setup);
  EXPECT_EQ(r.fights, 2);
  EXPECT_EQ(r.undecided, 2);
  ASSERT_EQ(r.levels.size(), 1u);
  EXPECT_EQ(r.levels[0].undecided, 2);
  EXPECT_FALSE(r.levels[0].cleared);
  EXPECT_NEAR(r.levels[0].seconds, 4, 0.05);
}

TEST(SimCampaign, SkillPricesFollowTheShopTracks) {
  struct Case {
    int skill, level, price;
  } cases[] = {{1, 0, 0},    {1, 1, 1000}, {1, 5, 5000}, {1, 6, 0},    {2, 0, 500},
               {2, 1, 2000}, {2, 5, 6000}, {3, 0, 1000}, {3, 1, 3000}, {3, 5, 7000},
               {3, 6, 0},    {3, 7, 0},    {4, 1, 0},    {2, -1, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(skillPrice(c.skill, c.level), c.price) << c.skill << " at " << c.level;
}

TEST(SimCampaign, AShortCampaignClearsTheFirstLevelsTheSameWayTwice) {
  CampaignSetup setup;
  setup.lastLevel = 3;
  setup.seed = 4;
  setup.registerScenes = registerGameScenes;
  const CampaignReport a = runCampaign(setup);
  const CampaignReport b = runCampaign(setup);
  ASSERT_TRUE(a.finished);
  ASSERT_EQ(a.levels.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(a.levels[static_cast<std::size_t>(i)].level, i + 1);
    EXPECT_TRUE(a.levels[static_cast<std::size_t>(i)].cleared);
  }
  // Balls earned only grow, and what was earned was spent or kept.
  EXPECT_GT(a.levels[2].ballsEarned, a.levels[0].ballsEarned);
  EXPECT_GE(a.fights, 3);
  MemoryStore end;
  loadEntries(end, a.finalStore);
  EXPECT_EQ(end.getInt(keys::LEVELS), 4);
  EXPECT_EQ(a.finalStore, b.finalStore);
  EXPECT_EQ(a.fights, b.fights);
}

}  // namespace
}  // namespace sky::sim
