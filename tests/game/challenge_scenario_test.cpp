// The boss challenge played as a person would: from the main menu's Boss Challenge button to the
// three-boss ladder's first level, with a fighter made strong through the store tool, every boss
// of the line-up beaten in order and the reward found in the store; and a line-up lost against
// its second boss, which pays nothing.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "MenuTestSupport.hpp"
#include "fight_world.hpp"
#include "game/challenge/ChallengeLadders.hpp"
#include "support/PrintedJson.hpp"
#include "support/RunApp.hpp"
#include "support/TempDir.hpp"

namespace sky {
namespace {

using test::printedJson;
using test::quote;
using test::runSkyclash;

const nlohmann::json* objectIn(const nlohmann::json& dump, const std::string& name) {
  for (const auto& o : dump["objects"])
    if (o["name"] == name) return &o;
  return nullptr;
}

// The fighter's walk-up-and-strike round: fly at the boss, then five blows.
std::string attackRound() {
  std::string s = "axis 1 0\nwait 10\naxis 0 0\n";
  for (int k = 0; k < 5; ++k) s += "key J down\nwait 2\nkey J up\nwait 6\n";
  return s;
}

// A round that flies at the boss wherever it is (up, down, back past it), then strikes.
std::string chaseRound(test::FightWorld& w) {
  const GameObject* boss = w.gc().boss_Object.get();
  if (!boss) return attackRound();
  const Vec3 b = boss->transform.localPosition, p = w.player().gameObject().transform.localPosition;
  const auto axis = [](float d) { return d > 0.5f ? 1 : d < -0.5f ? -1 : 0; };
  std::string s = "axis " + std::to_string(axis(b.x - p.x)) + " " +
                  std::to_string(axis(b.y - p.y)) + "\nwait 10\naxis 0 0\n";
  for (int k = 0; k < 5; ++k) s += "key J down\nwait 2\nkey J up\nwait 6\n";
  return s;
}

// The three bosses of the three-boss ladder's level 1, in fighting order.
std::vector<std::string> levelOneLineUp() {
  const ChallengeLevel c = challengeLevel(3, 1);
  std::vector<std::string> paths;
  for (int i = 0; i < 3; ++i) paths.push_back(challengeBossPath(c.bosses[std::size_t(i)]));
  return paths;
}

TEST(ChallengeScenario, FromTheMenuThroughAThreeBossLineUpToItsReward) {
  for (const char* seed : {"12345", "7", "2026"}) {
    SCOPED_TRACE(std::string("seed ") + seed);
    test::TempDir d;
    const std::string store = "--store " + quote(d / "progress.db");
    d.write("accept.script", "click Accept\nwait 2\n");
    ASSERT_EQ(
        runSkyclash("--headless " + store + " --script " + quote(d / "accept.script"), d.str())
            .status,
        0);
    // Story level 10 opens the ladder; the fighter's levels make it strong enough to win.
    for (const auto& [key, value] : std::vector<std::pair<std::string, std::string>>{
             {"LEVELS", "10"}, {"ZUVO_LEVEL", "40"}, {"ZUVO_DAME", "200"}, {"ZUVO_HEALTH", "200"}})
      ASSERT_EQ(runSkyclash("store set " + key + " " + value + " " + store, d.str()).status, 0);

    std::string script =
        "click Load_Boss_Challenger\nwait 3\nexpect-scene Level_Boss_Challenger\n"
        "click Chose_1_Vs_3_GameMore\nwait 2\nclick OnClickButton#1\nwait 5\n"
        "expect-scene Play_PvB_Fly\n";
    for (int i = 0; i < 40; ++i) script += attackRound() + "dump-objects\n";
    script += "wait 200\ndump-objects\n";
    d.write("run.script", script);
    const auto run = runSkyclash("--headless " + store + " --seed " + seed + " --script " +
                                     quote(d / "run.script") + " --dump-store",
                                 d.str());
    ASSERT_EQ(run.status, 0) << run.err.substr(0, 2000);

    // The bosses the fight met, in the order it met them, each at its place in the line-up.
    std::vector<std::pair<int, std::string>> met;
    nlohmann::json last, stored;
    for (auto& v : printedJson(run.out)) {
      if (!v.contains("objects")) {
        stored = std::move(v);
        continue;
      }
      if (const auto* gc = objectIn(v, "GameController")) {
        const auto& f = (*gc)["scripts"][0]["fields"];
        std::pair<int, std::string> now{f["score_Spawn_Boss_Challenger"].get<int>(),
                                        f["boss_Parfabs"].get<std::string>()};
        if (met.empty() || met.back() != now) met.push_back(now);
      }
      last = std::move(v);
    }
    const auto lineUp = levelOneLineUp();
    ASSERT_EQ(met.size(), 3u) << "every boss once, none skipped";
    for (int p = 1; p <= 3; ++p) {
      EXPECT_EQ(met[std::size_t(p - 1)].first, p);
      EXPECT_EQ(met[std::size_t(p - 1)].second, lineUp[std::size_t(p - 1)]);
    }
    ASSERT_TRUE(last.is_object());
    EXPECT_TRUE((*objectIn(last, "Level_Complete_Canvas"))["active"].get<bool>());
    EXPECT_FALSE((*objectIn(last, "Game_Over_Canvas"))["active"].get<bool>());

    // The level's rewards, once, with the frontier win's second helping of balls.
    ASSERT_TRUE(stored.is_object());
    EXPECT_EQ(stored.value("BOSS_CHANLLENGER_3", 0), 2);
    EXPECT_EQ(stored.value("TOTAL_BALL", 0), 50 + 2 * 750);
    EXPECT_EQ(stored.value("TOTAL_POINT", 0), 5 + 15);
    EXPECT_EQ(stored.value("TOTAL_DP", 0), 30);
    EXPECT_EQ(stored.value("ZUV_EXP", 0), 2 * (15 * 10 + 50));
    for (const char* other : {"BOSS_CHANLLENGER_1", "BOSS_CHANLLENGER_2", "BOSS_CHANLLENGER_4"})
      EXPECT_EQ(stored.value(other, 0), 1) << other;
    const auto got = runSkyclash("store get BOSS_CHANLLENGER_3 " + store, d.str());
    EXPECT_EQ(got.out, "2\n") << "the store tool reads the new frontier";
  }
}

// The same line-up through the same screen, fought by a fighter who hits hard but cannot take a
// beating: the first boss falls, the second wins, and the store is as it was before the fight.
TEST(ChallengeScenario, LosingToTheSecondBossPaysNothing) {
  for (std::uint64_t seed : {12345u, 99u}) {
    SCOPED_TRACE(seed);
    test::FightWorld w;
    w.engine().random().reseed(seed);
    w.store().setString("pp", "accept");
    w.store().setInt("LEVELS", 10);
    w.store().setInt("ZUVO_DAME", 1500);  // blows of 3030
    w.store().setInt("ZUVO_HEALTH", 0);   // 700 health
    w.engine().switchSceneNow("Menu");
    ASSERT_EQ(w.run("wait 2\nclick Load_Boss_Challenger\nwait 3\nclick Chose_1_Vs_3_GameMore\n"
                    "wait 2\nclick OnClickButton#1\nwait 5\nexpect-scene Play_PvB_Fly"),
              0)
        << w.err();
    const auto before = w.store().getInt("TOTAL_BALL");
    const auto dp = w.store().getInt("TOTAL_DP");
    const auto points = w.store().getInt("TOTAL_POINT");
    // Strike until the second boss steps in, then stand still.
    for (int i = 0; i < 60 && w.gc().score_Spawn_Boss_Challenger < 2; ++i)
      ASSERT_EQ(w.run(attackRound()), 0);
    ASSERT_EQ(w.gc().score_Spawn_Boss_Challenger, 2) << "the first boss fell";
    EXPECT_EQ(w.object("Line_Up_Text")["text"], "2 / 3");
    for (int i = 0; i < 100 && !w.shown("Game_Over_Canvas"); ++i) ASSERT_EQ(w.run("wait 60"), 0);
    ASSERT_TRUE(w.shown("Game_Over_Canvas"));
    EXPECT_FALSE(w.shown("Level_Complete_Canvas"));
    EXPECT_EQ(w.gc().score_Spawn_Boss_Challenger, 2) << "the line-up ends at once";
    EXPECT_EQ(w.store().getInt("TOTAL_BALL"), before);
    EXPECT_EQ(w.store().getInt("TOTAL_DP"), dp);
    EXPECT_EQ(w.store().getInt("TOTAL_POINT"), points);
    EXPECT_EQ(w.store().getInt("BOSS_CHANLLENGER_3"), 1);
    EXPECT_EQ(w.store().getInt("ZUV_EXP"), 0);
  }
}

// Level 1 of each ladder, chosen on the real screen and fought to the end by a strong fighter:
// the line-up's bosses come in order and the win pays the level's rewards once.
TEST(ChallengeScenario, EveryLadderIsPlayedFromTheScreenToItsReward) {
  // ladder -> balls paid (the frontier win pays the level's balls twice), points, DP
  const struct {
    int ladder, balls, points, dp;
  } cases[] = {{1, 40, 5, 3}, {2, 400, 7, 10}, {3, 1500, 15, 30}, {4, 2000, 30, 75}};
  for (std::uint64_t seed : {12345u, 7u, 99u})
    for (const auto& c : cases) {
      SCOPED_TRACE("ladder " + std::to_string(c.ladder) + " seed " + std::to_string(seed));
      test::FightWorld w;
      w.engine().random().reseed(seed);
      w.store().setString("pp", "accept");
      w.store().setInt("LEVELS", 15);
      w.store().setInt("ZUVO_LEVEL", 40);
      w.store().setInt("ZUVO_DAME", 2000);    // blows of 5630: a few fell any boss here
      w.store().setInt("ZUVO_HEALTH", 1000);  // four bosses in a row hit hard
      w.engine().switchSceneNow("Level_Boss_Challenger");
      ASSERT_EQ(
          w.run("wait 2\nclick Chose_1_Vs_" + std::to_string(c.ladder) +
                "_GameMore\nwait 1\nclick OnClickButton#1\nwait 5\nexpect-scene Play_PvB_Fly"),
          0)
          << w.err();
      const int balls = w.store().getInt("TOTAL_BALL"), points = w.store().getInt("TOTAL_POINT"),
                dp = w.store().getInt("TOTAL_DP");
      const ChallengeLevel level = challengeLevel(c.ladder, 1);
      int place = 0;
      for (int i = 0; i < 80 && !w.shown("Level_Complete_Canvas") && !w.shown("Game_Over_Canvas");
           ++i) {
        const int now = w.gc().score_Spawn_Boss_Challenger;
        if (now != place) {
          ASSERT_EQ(now, place + 1) << "no boss skipped";
          place = now;
          EXPECT_EQ(w.gc().boss_Parfabs,
                    challengeBossPath(level.bosses[static_cast<std::size_t>(place - 1)]));
        }
        ASSERT_EQ(w.run(chaseRound(w)), 0);
      }
      ASSERT_TRUE(w.shown("Level_Complete_Canvas"))
          << "at boss " << place << ", lost: " << w.shown("Game_Over_Canvas");
      EXPECT_EQ(place, c.ladder) << "every boss of the line-up was met";
      ASSERT_EQ(w.run("wait 120"), 0);
      EXPECT_EQ(w.store().getInt("TOTAL_BALL"), balls + c.balls);
      EXPECT_EQ(w.store().getInt("TOTAL_POINT"), points + c.points);
      EXPECT_EQ(w.store().getInt("TOTAL_DP"), dp + c.dp);
      EXPECT_EQ(w.store().getInt("BOSS_CHANLLENGER_" + std::to_string(c.ladder)), 2);
    }
}

}  // namespace
}  // namespace sky
