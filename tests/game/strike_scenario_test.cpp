// Strike runs played end to end through the automation interface: the presses are timed from
// the power meter as dump-objects shows it, the way a tester's script would time them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuTestSupport.hpp"
#include "game/core/CrossScene.hpp"
#include "game/strike/Z_Menu_Chanllenge.hpp"

namespace sky {
namespace {

using test::SceneHarness;

// What one dump-objects shows of a run: the striker's and the target's inspected fields and
// whether the short panel and the final result screen are up.
struct View {
  nlohmann::json striker, target;
  bool panel = false, over = false, pause = false;
  float force() const { return striker["force_Clrack"].get<float>(); }
  // The meter swings and a press would be taken.
  bool aiming() const {
    return !striker["is_Attack_Planet"].get<bool>() && !striker["is_GameOver"].get<bool>();
  }
};

View look(SceneHarness& h) {
  View v;
  const nlohmann::json dump = h.objects();
  for (const auto& o : dump["objects"]) {
    const std::string name = o["name"];
    if (name == "Player") v.striker = o["scripts"][0]["fields"];
    if (name == "Planet" || name == "Boss_Target") v.target = o["scripts"][0]["fields"];
    if (name == "Win_Lose_Panel") v.panel = o["active"];
    if (name == "Game_Over_Canvas") v.over = o["active"];
    if (name == "Pause_Canvas") v.pause = o["active"];
  }
  return v;
}

std::string textOf(SceneHarness& h, const std::string& name) {
  const nlohmann::json o = h.object(name);
  return o.is_null() ? std::string{} : o["text"].get<std::string>();
}

struct Played {
  int presses = 0;
  bool ended = false;
  std::vector<std::string> targets;  // the target's animation set each time it changed
};

// Plays until the final result screen: whenever the meter swings and shows at least `from`,
// presses the strike button. Between strikes it looks every few frames.
Played play(SceneHarness& h, float from, int maxFrames) {
  Played p;
  for (int frame = 0; frame < maxFrames; frame += 1) {
    const View v = look(h);
    if (v.over) {
      p.ended = true;
      break;
    }
    if (v.target.contains("boss_Set") &&
        (p.targets.empty() || p.targets.back() != v.target["boss_Set"]))
      p.targets.push_back(v.target["boss_Set"]);
    if (v.aiming() && v.force() >= from) {
      EXPECT_EQ(h.run("click On_Attack_Planets"), 0) << h.err();
      ++p.presses;
    }
    EXPECT_EQ(h.run(v.aiming() ? "wait 1" : "wait 3"), 0);
  }
  return p;
}

void enterFromMenu(SceneHarness& h, const char* button, const char* scene) {
  h.start("Z_Menu_Earn_Ball");
  ASSERT_EQ(h.run(std::string("wait 1\nclick ") + button + "\nwait 3\nexpect-scene " + scene), 0)
      << h.err();
}

TEST(StrikeScenario, TenTimedStrikesCompletePlanetChallengeOneAndPayIntoTheStore) {
  SceneHarness h;
  test::returningPlayer(h.store());
  h.store().setInt("LEVELS", 25);  // factors 2.5 balls, 1.3 DP
  h.store().setInt("CHARACTER_SELECT", 2);
  h.store().setInt("TOTAL_BALL", 1000);
  h.store().setInt("TOTAL_DP", 40);
  h.store().setInt("P_CHALLENGE_1", 3);
  enterFromMenu(h, "Enter_Planet_1", "Z_Play_Planet");
  EXPECT_EQ(crossScene(h.engine()).level_Planet_And_Boss, 1);

  const Played p = play(h, 90, 4000);
  ASSERT_TRUE(p.ended) << "the run never reached its result screen";
  EXPECT_EQ(p.presses, 10);
  EXPECT_EQ(h.store().getInt("P_CHALLENGE_1"), 10);
  EXPECT_EQ(textOf(h, "State_Challenge_Text"), "10/10");
  EXPECT_TRUE(test::shown(h, "Record_Text"));
  // Seven more than the old best: 140 base balls and 35 base DP, at 2.5 and 1.3.
  EXPECT_EQ(textOf(h, "Balls_Bonus"), "+350");
  EXPECT_EQ(textOf(h, "DP_Bonus"), "+45");
  const nlohmann::json f = look(h).striker;
  const int earned = f["current_Ball"].get<int>(), dp = f["current_Dp"].get<int>();
  // Ten planets at grade 1 or better pay at least 2 base balls (5 at this progress) each.
  EXPECT_GE(earned, 50);
  EXPECT_EQ(textOf(h, "Balls_Earned"), "+" + std::to_string(earned));
  EXPECT_EQ(h.store().getInt("TOTAL_BALL"), 1000 + earned + 350);
  EXPECT_EQ(h.store().getInt("TOTAL_DP"), 40 + dp + 45);
  EXPECT_EQ(textOf(h, "Balls_Total"), std::to_string(1000 + earned + 350));
  EXPECT_EQ(f["check_Lost_Win"], 2);
  EXPECT_EQ(h.engine().time().timeScale, 0);
  // The strike menu shows the challenge done.
  ASSERT_EQ(h.run("click Z_Menu_Planet_Exploy\nwait 2\nexpect-scene Z_Menu_Earn_Ball"), 0)
      << h.err();
  EXPECT_FALSE(test::shownButtons(h).at("Enter_Planet_1"));
}

TEST(StrikeScenario, AWeakStrikeCracksThePlanetAndEndsInTheResultPanel) {
  SceneHarness h;
  test::returningPlayer(h.store());
  h.store().setInt("TOTAL_BALL", 70);
  enterFromMenu(h, "Enter_Planet_2", "Z_Play_Planet");
  int presses = 0, panelFrames = 0;
  for (int frame = 0; frame < 1500; ++frame) {
    const View v = look(h);
    if (v.over) break;
    if (presses == 0 && v.aiming() && v.force() > 10 && v.force() < 60) {
      ASSERT_EQ(h.run("click On_Attack_Planets"), 0);
      ++presses;
    }
    if (v.panel) ++panelFrames;
    ASSERT_EQ(h.run("wait 1"), 0);
  }
  ASSERT_TRUE(test::shown(h, "Game_Over_Canvas"));
  EXPECT_EQ(presses, 1);
  // The short panel stood for 2 s of game time before the result screen replaced it.
  EXPECT_NEAR(panelFrames, 120, 2);
  EXPECT_FALSE(test::shown(h, "Win_Lose_Panel"));
  EXPECT_EQ(textOf(h, "Title"), "RUN OVER");
  EXPECT_EQ(textOf(h, "State_Challenge_Text"), "0/20");
  EXPECT_FALSE(test::shown(h, "Record_Text"));
  EXPECT_EQ(h.store().getInt("TOTAL_BALL"), 70);
  EXPECT_FALSE(h.store().hasKey("P_CHALLENGE_2") && h.store().getInt("P_CHALLENGE_2") != 0);
  const nlohmann::json planet = h.object("Planet");
  EXPECT_EQ(planet["scripts"][0]["fields"]["planet_Number_Destroy"], 0);
  // Pausing is refused once the run is over: the result screen stays, time stays stopped.
  ASSERT_EQ(h.run("click Pause_Game\nwait 1"), 0);
  EXPECT_FALSE(look(h).pause);
  EXPECT_TRUE(look(h).over);
  EXPECT_EQ(h.engine().time().timeScale, 0);

  // A run that paid no balls has nothing to double: no "x2 BALLS" offer.
  const auto x2 = [&h] { return h.object("Z_X2_Ball_Button")["scripts"][0]["fields"]; };
  EXPECT_FALSE(x2()["buttonEnabled"]);
  EXPECT_FALSE(x2()["imageEnabled"]);
  EXPECT_EQ(test::shownButtons(h).count("Z_X2_Ball_Button"), 0u);
}

TEST(StrikeScenario, BossTargetRunDefeatsTenBossesInOrderAndStoresTheChallenge) {
  SceneHarness h;
  test::returningPlayer(h.store());
  h.store().setInt("LEVELS", 1);
  h.store().setInt("TOTAL_BALL", 0);
  enterFromMenu(h, "Enter_Boss_1", "Z_Play_Boss");
  EXPECT_EQ(crossScene(h.engine()).level_Planet_And_Boss, 6);
  const Played p = play(h, 90, 6000);
  ASSERT_TRUE(p.ended);
  EXPECT_EQ(p.presses, 10);
  EXPECT_EQ(h.store().getInt("B_CHALLENGE_1"), 10);
  // The first boss, then the nine that replaced the beaten ones, in the list's order.
  ASSERT_EQ(p.targets.size(), 10u);
  EXPECT_EQ(p.targets[1], "ZZ_Boss_Earn_ball/Z_Boss/ZB_Brawler/ZB_Brawler_Controller");
  EXPECT_EQ(p.targets[2], "ZZ_Boss_Earn_ball/Z_Boss/ZB_Horn/ZB_Horn_Controller");
  EXPECT_EQ(p.targets[9], "ZZ_Boss_Earn_ball/Z_Boss/ZB_Warden/ZB_Warden_Controller");
  EXPECT_EQ(textOf(h, "State_Challenge_Text"), "10/10");
  EXPECT_EQ(textOf(h, "Balls_Bonus"), "+400");  // 10 over a best of 0: 200 base at factor 2
  const int earned = look(h).striker["current_Ball"].get<int>();
  EXPECT_EQ(h.store().getInt("TOTAL_BALL"), earned + 400);
}

}  // namespace
}  // namespace sky
