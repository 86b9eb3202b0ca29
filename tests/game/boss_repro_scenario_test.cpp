// Fights that once froze, replayed through the real game headless from the same store, seed and
// inputs: each must end on the win screen with the reward paid.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/PrintedJson.hpp"
#include "support/RunApp.hpp"
#include "support/TempDir.hpp"

namespace sky {
namespace {

using test::printedJson;
using test::quote;
using test::runSkyclash;

struct Repro {
  const char* script;  // in tools/golden/
  const char* seed;
  const char* scene;
  std::vector<std::pair<const char*, const char*>> keys;
  // The script's own probe of the freeze (a pause press that a frozen fight refuses) starts at
  // this line; the fighter's inputs end before it.
  const char* probe = nullptr;
};

bool activeInDump(const nlohmann::json& dump, const std::string& name) {
  if (!dump.is_object()) return false;
  for (const auto& o : dump["objects"])
    if (o["name"] == name) return o.value("active", false);
  return false;
}

struct Ending {
  nlohmann::json objects, store;
};

// Plays the repro the way its README says: a fresh store with the privacy notice accepted, the
// listed keys set, then the script, then `extra` lines and a dump of the objects.
Ending play(const Repro& r, const std::string& extra, test::TempDir& d) {
  const std::string store = "--store " + quote(d / "progress.db");
  d.write("accept.script", "click Accept\nwait 2\n");
  EXPECT_EQ(runSkyclash("--headless " + store + " --script " + quote(d / "accept.script"), d.str())
                .status,
            0);
  for (const auto& [key, value] : r.keys)
    EXPECT_EQ(
        runSkyclash(std::string("store set ") + key + " " + value + " " + store, d.str()).status,
        0);
  std::ifstream original(std::string(SKY_TEST_DIR) + "/../tools/golden/" + r.script);
  std::stringstream script;
  // The attack button is pressed from the keyboard: the same blow while the fight runs, and
  // nothing once the fight's controls have gone with a win that came sooner.
  for (std::string line; std::getline(original, line) && (!r.probe || line != r.probe);)
    script << (line == "click Attack_Combo_Player" ? "key J down\nkey J up" : line) << "\n";
  script << extra << "dump-objects\n";
  d.write("run.script", script.str());
  const auto run = runSkyclash("--headless " + store + " --seed " + r.seed + " --scene " + r.scene +
                                   " --script " + quote(d / "run.script") + " --dump-store",
                               d.str());
  EXPECT_EQ(run.status, 0) << run.err.substr(0, 2000);
  Ending e;
  for (auto& v : printedJson(run.out)) (v.contains("objects") ? e.objects : e.store) = std::move(v);
  return e;
}

// More of the scripts' own walk-up-and-strike rounds: the fight's timing moves with its feel
// (the opening, the boss's reach and wind-ups), so the boss falls in one of these and the
// blows after it land on a dead boss, as in the recorded fights.
std::string moreRounds(int n) {
  std::string s;
  for (int i = 0; i < n; ++i) {
    s += "axis 1 0\nwait 20\naxis 0 0\n";
    for (int k = 0; k < 5; ++k) s += "key J down\nwait 2\nkey J up\nwait 6\n";
  }
  return s;
}

// The won fight of the freeze: its script, seed, first scene and store keys.
Repro wonFight() {
  return {"won-fight-freezes.script",
          "7",
          "Menu",
          {{"LEVELS", "1"}, {"ZUVO_DAME", "60"}, {"ZUVO_HEALTH", "40"}, {"ZUVO_LEVEL", "3"}},
          "click PauseGame"};
}

TEST(BossFreezeRepro, AFighterBlowOnTheDeadBossStillEndsOnTheWinScreen) {
  test::TempDir d;
  const Repro r = wonFight();
  const Ending e = play(r, moreRounds(30) + "wait 600\n", d);
  EXPECT_TRUE(activeInDump(e.objects, "Level_Complete_Canvas"));
  EXPECT_FALSE(activeInDump(e.objects, "Game_Over_Canvas"));
  ASSERT_TRUE(e.store.is_object());
  EXPECT_EQ(e.store.value("LEVELS", 0), 2) << "the frontier level was won";
  EXPECT_GT(e.store.value("TOTAL_BALL", 0), 50) << "the reward is paid";
}

// The same won fight, played on to the win screen's big button: level 2's fight opens.
TEST(BossFreezeRepro, NextLevelOnTheWinScreenOpensLevelTwo) {
  test::TempDir d;
  const Repro r = wonFight();
  const Ending e = play(r, "wait 600\nclick Next_Level\nwait 3\nexpect-scene Play\n", d);
  ASSERT_TRUE(e.objects.is_object());
  EXPECT_FALSE(activeInDump(e.objects, "Level_Complete_Canvas"));
  EXPECT_TRUE(activeInDump(e.objects, "UI_Canvas")) << "a fresh fight with its controls";
  int level = 0;
  for (const auto& o : e.objects["objects"])
    if (o["name"] == "GameController" && o.contains("scripts"))
      for (const auto& sc : o["scripts"])
        if (sc["class"] == "GameController") level = sc["fields"].value("currentLevel", 0);
  EXPECT_EQ(level, 2);
  ASSERT_TRUE(e.store.is_object());
  EXPECT_EQ(e.store.value("LEVELS", 0), 2);
}

// Killed in the middle of the fight with the special combo's button pressed along the way; the
// boss died to a blow and a later buffered blow reached it.
TEST(BossFreezeRepro, TheComboKillFightEndsOnTheWinScreenWithTheRewardPaid) {
  test::TempDir d;
  const Repro r{
      "combo-kill-freezes.script", "642", "Play", {{"CHARACTER_SELECT", "3"}, {"LEVELS", "56"}}};
  const Ending e = play(r, moreRounds(30) + "wait 3000\n", d);
  EXPECT_TRUE(activeInDump(e.objects, "Level_Complete_Canvas"));
  EXPECT_FALSE(activeInDump(e.objects, "UI_Canvas")) << "the fight's controls go with the fight";
  ASSERT_TRUE(e.store.is_object());
  EXPECT_GT(e.store.value("TOTAL_BALL", 0), 50) << "the reward is paid";
  EXPECT_GT(e.store.value("POLD_EXP", 0), 0) << "and the fighter's experience";
}

}  // namespace
}  // namespace sky
