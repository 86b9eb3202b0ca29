// A story fight end to end, the way a player goes through it.
#include <gtest/gtest.h>

#include "engine/core/Engine.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/Widgets.hpp"
#include "fight_world.hpp"
#include "game/core/CrossScene.hpp"

namespace sky {
namespace {

using test::FightWorld;

// The lookup gives null when no button of that name is found, which lets a test ask for absence as
// well as presence.
bool hasButton(Engine& e, const std::string& name) {
  return e.ui().findButton(name) != nullptr;
}

TEST(StoryFightScenario, LevelButtonToWinScreenAndBackHome) {
  FightWorld w;
  w.store().setString("pp", "accept");
  // Level 3 is the frontier, so the win below pays double and moves it to 4.
  w.store().setInt("LEVELS", 3);
  // Starts at the menu rather than through story(), so the level choice passes through the same
  // buttons and scene changes a player uses.
  w.engine().switchSceneNow("Menu");
  ASSERT_EQ(w.run("wait 2\n"
                  "click Load_Level_Game\n"
                  "wait 2\n"
                  "expect-scene Level\n"
                  "click OnClickButton#3\n"
                  "wait 3\n"
                  "expect-scene Play\n"),
            0)
      << w.err();
  EXPECT_EQ(w.gc().currentLevel, 3);
  ASSERT_NE(w.gc().boss_Object, nullptr);
  // The story factor of 1.5 is already in it: a base of 650 gives 975.
  EXPECT_EQ(w.gc().boss_Con->start_heath_Boss, 975);

  // The fight controls are up; the fighter steps in after the opening.
  for (const char* b :
       {"Attack_Combo_Player", "Dash_Player", "Skill_1", "Skill_2", "Skill_3", "Start_Defen_Player",
        "Start_Kivar_Power", "Kivar_Power_Level_Up", "Add_Spect_Combo_Player_Boss", "PauseGame"})
    EXPECT_TRUE(hasButton(w.engine(), b)) << b;
  EXPECT_FALSE(w.player().is_Player_Begin);
  // The opening takes between 80 and 110 frames, so 120 is past it.
  ASSERT_EQ(w.run("wait 120\n"), 0);
  EXPECT_TRUE(w.player().is_Player_Begin);

  // Escape pauses, and resumes again.
  ASSERT_EQ(w.run("key Escape down\nwait 1\nkey Escape up\nwait 1\n"), 0);
  EXPECT_TRUE(w.shown("Pause_Canvas"));
  ASSERT_EQ(w.run("click ResumeGame\nwait 1\n"), 0);
  EXPECT_FALSE(w.shown("Pause_Canvas"));
  EXPECT_EQ(w.engine().time().timeScale, 1);

  // The boss falls: the result panel at once, the win screen two seconds later.
  const int ballsBefore = w.store().getInt("TOTAL_BALL");
  GameController& gc = w.gc();
  // Goes through the call by method name, where the result travels as a number: 1 is a win.
  gc.call("Win_Lose_Game_Panel_Fun", MethodArg::of(1));
  ASSERT_EQ(w.run("wait 1\n"), 0);
  EXPECT_TRUE(w.shown("Win_Lose_Panel"));
  EXPECT_FALSE(w.shown("Level_Complete_Canvas"));
  // With the frame already waited this makes 126, just past the 120 frames of the delay.
  ASSERT_EQ(w.run("wait 125\n"), 0);
  EXPECT_TRUE(w.shown("Level_Complete_Canvas"));
  const int earned = gc.earn_Ball;
  EXPECT_EQ(gc.earn_Ball_Text->text, "+" + std::to_string(earned));
  // The base of 20, doubled on the frontier.
  EXPECT_EQ(gc.bouns_Ball_Text->text, "40");
  EXPECT_EQ(gc.total_Ball_Text[1]->text, std::to_string(ballsBefore + 40 + earned));
  EXPECT_EQ(gc.earn_Point_Dame_Text->text, "2");
  EXPECT_EQ(gc.lvl_Player_Text->text, "0");
  EXPECT_EQ(w.store().getInt("LEVELS"), 4);
  // Level 3 gives 2 * 3 + 5 * 2 = 16 EXP, doubled to 32. That is below the 50 of level 0, so the
  // level text still reads 0.
  EXPECT_EQ(w.store().getInt("ZUV_EXP"), 32);

  // Replay keeps the level; home leads to the menu.
  ASSERT_EQ(w.run("click PlayAgain\nwait 2\nexpect-scene Play\n"), 0) << w.err();
  // The win screen had stopped time. A replay that kept the scale at 0 would never get through its
  // opening.
  EXPECT_EQ(w.engine().time().timeScale, 1);
  // The controller is fetched anew, since the reference taken before the replay belongs to the
  // scene that was left.
  EXPECT_EQ(w.gc().currentLevel, 3);
  EXPECT_FALSE(w.shown("Level_Complete_Canvas"));
  w.gc().Win_Lose_Game_Panel_Fun(false);
  ASSERT_EQ(w.run("wait 125\n"), 0);
  EXPECT_TRUE(w.shown("Game_Over_Canvas"));
  ASSERT_EQ(w.run("click ReturnHome\nwait 2\nexpect-scene Menu\n"), 0) << w.err();
  // Checked at the very end, so an error logged in any scene of the round trip fails the test.
  EXPECT_EQ(w.engine().log().errorCount(), 0);
}

// The win screen names the level, shows the EXP paid and leads on to the next level; the K.O.
// band of the result panel is gone once a screen is up.
TEST(StoryFightScenario, TheWinScreenLeadsToTheNextLevel) {
  FightWorld w;
  w.store().setInt("LEVELS", 3);
  w.story(3);
  GameController& gc = w.gc();
  gc.Win_Lose_Game_Panel_Fun(true);
  ASSERT_EQ(w.run("wait 125\n"), 0);
  ASSERT_TRUE(w.shown("Level_Complete_Canvas"));
  EXPECT_FALSE(w.shown("Win_Lose_Panel"));
  EXPECT_EQ(gc.level_Cleared_Text->text, "Level 3 cleared");
  EXPECT_EQ(gc.earn_Exp_Text->text, "+" + std::to_string(gc.earn_Exp_Boss) + " EXP");
  EXPECT_GT(gc.earn_Exp_Boss, 0);
  ASSERT_EQ(w.run("click Next_Level\nwait 2\nexpect-scene Play\n"), 0) << w.err();
  EXPECT_EQ(w.gc().currentLevel, 4);
  EXPECT_EQ(crossScene(w.engine()).this_Level, 4);
  EXPECT_EQ(w.engine().time().timeScale, 1);
  EXPECT_FALSE(w.shown("Level_Complete_Canvas"));
}

TEST(StoryFightScenario, TheLastLevelHasNoNextLevel) {
  FightWorld w;
  w.store().setInt("LEVELS", 200);
  // Level 200 is the top of the story ladder: the win is paid as usual, but only the replay is
  // offered.
  w.story(200);
  w.gc().Win_Lose_Game_Panel_Fun(true);
  ASSERT_EQ(w.run("wait 125\n"), 0);
  ASSERT_TRUE(w.shown("Level_Complete_Canvas"));
  EXPECT_FALSE(hasButton(w.engine(), "Next_Level"));
  EXPECT_TRUE(hasButton(w.engine(), "PlayAgain"));
}

// The loss screen says how much the boss had left and what to do next (the advice itself:
// loss_advice_test.cpp).
TEST(StoryFightScenario, TheLossScreenShowsTheBossHealthLeftAndATip) {
  for (const int level : {1, 2, 5}) {
    FightWorld w;
    w.store().setInt("LEVELS", level);
    w.story(level);
    GameController& gc = w.gc();
    ASSERT_NE(gc.boss_Con, nullptr);
    const int full = gc.boss_Con->start_heath_Boss;
    gc.boss_Con->current_Heath_Boss = full / 4;
    gc.Win_Lose_Game_Panel_Fun(false);
    ASSERT_EQ(w.run("wait 125\n"), 0);
    ASSERT_TRUE(w.shown("Game_Over_Canvas")) << level;
    EXPECT_FALSE(w.shown("Win_Lose_Panel")) << level;
    EXPECT_EQ(gc.boss_Health_Left_Text->text,
              "Boss health left: " + std::to_string(bossHealthLeftPercent(full / 4, full)) + "%")
        << level;
    EXPECT_EQ(gc.boss_Health_Numbers_Text->text,
              std::to_string(full / 4) + " / " + std::to_string(full));
    EXPECT_FLOAT_EQ(gc.boss_Health_Left_Slider->fraction(), static_cast<float>(full / 4) / full);
    EXPECT_EQ(gc.lost_Tip_Text->text.rfind("Each hit takes ", 0), 0u) << gc.lost_Tip_Text->text;
    // A fresh store holds 5 points: they are the purchase to make.
    EXPECT_EQ(gc.lost_Tip_Text_2->text, "Spend your 5 points on damage:");
    EXPECT_TRUE(w.shown("Open_Advised_Shop"));
  }
}

TEST(StoryFightScenario, ChallengeArenaOpensWithItsWalls) {
  FightWorld w;
  w.challenge(1, {1});
  // Each wall tag must appear exactly twice, so a missing or doubled wall fails here.
  EXPECT_EQ(w.engine().findAllWithTag("Wall_3").size(), 2u);
  EXPECT_EQ(w.engine().findAllWithTag("Wall_2").size(), 2u);
  ASSERT_NE(w.gc().boss_Object, nullptr);
  EXPECT_EQ(w.engine().log().errorCount(), 0);
}

}  // namespace
}  // namespace sky
