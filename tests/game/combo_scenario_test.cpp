// The special combo played end to end through the fight screen's button: every route and every
// ending lets go of the fight with the interface back, the fighters in their places and nothing
// left held; a boss killed by the combo is reported as won a second after it.
#include <gtest/gtest.h>

#include "combo_world.hpp"

namespace sky {
namespace {

using test::ComboWorld;

// What must hold once any combo has let go of a fight that goes on.
void expectFightResumed(ComboWorld& w) {
  PlayerController& p = w.player();
  EXPECT_FALSE(w.gc().isLost_Win);
  EXPECT_FALSE(p.is_Combo_Active);
  EXPECT_FALSE(p.isSkill);
  EXPECT_TRUE(w.shown("UI_Canvas"));
  EXPECT_FALSE(p.black_Combo_Background->activeSelf());
  EXPECT_TRUE(w.bossObject().activeSelf());
  // The boss is let go too: a moment later it fights again.
  w.frames(90);
  EXPECT_EQ(w.cinematic(), "CB_Idle");
  EXPECT_EQ(p.player_Combo, 0);
  EXPECT_FALSE(w.boss().is_Get_Combo_Player_Active);
  EXPECT_FALSE(w.boss().isHurt_Boss);
  EXPECT_FALSE(w.gc().isLost_Win);
}

TEST(ComboScenario, RouteAEndsWhereItBeganWithoutBackdropOrCinematic) {
  ComboWorld w;
  w.ready(3, 6);
  const Vec3 start = w.playerObject().position();
  ASSERT_TRUE(w.pressAndJump(1)) << w.err();
  EXPECT_EQ(w.playerAni().stateName(), "Combo_1");
  const auto seen = w.runCombo();
  for (const char* clip : {"Combo_1", "Combo_2", "Combo_3", "Combo_4"})
    EXPECT_TRUE(seen.fighter.count(clip)) << clip;
  EXPECT_TRUE(w.playerAni().triggerSet("End_Combo"));
  EXPECT_FALSE(seen.backdrop);
  EXPECT_EQ(seen.cinematic, std::set<std::string>{"CB_Idle"});
  EXPECT_EQ(w.playerObject().position(), start);
  expectFightResumed(w);
  EXPECT_TRUE(seen.boss.count("Fall_Down_Fly_Hit_Dame"));
}

TEST(ComboScenario, RouteBThrowsTheBossAndEndsInTheSphereCinematic) {
  ComboWorld w;
  w.ready(3, 6);
  ASSERT_TRUE(w.pressAndJump(2)) << w.err();
  EXPECT_EQ(w.playerAni().stateName(), "Combo_2_1");
  const auto seen = w.runCombo();
  for (const char* clip : {"Combo_2_1", "Combo_2_2", "Combo_2_3"})
    EXPECT_TRUE(seen.fighter.count(clip)) << clip;
  for (const char* clip : {"Hit_Combo_2", "Break_Combo_2", "Wait_Combo_3"})
    EXPECT_TRUE(seen.boss.count(clip)) << clip;
  EXPECT_TRUE(seen.backdrop);
  EXPECT_TRUE(seen.cinematic.count("CB_Ulma_Boom"));
  EXPECT_EQ(w.playerObject().position(), (Vec3{-4, -2.5f, 0}));
  EXPECT_EQ(w.bossObject().position(), (Vec3{4, -2.5f, 0}));
  expectFightResumed(w);
}

// The sky route's three endings, the second one with either setting of the beam choice.
TEST(ComboScenario, EverySkyEndingPlaysItsCinematicAndPutsBothBack) {
  struct Case {
    int ending;
    bool beam;
    const char* fighterClip;
    const char* cinematic;
  } cases[] = {{1, true, "Combo_3_2_Moon", "CB_Moon"},
               {2, true, "Combo_3_2_Tivra", "CB_Tivra"},
               {2, false, "Combo_3_2_Tivra", "CB_Boom"},
               {3, true, "Combo_3_2_Break_E", "CB_Earth_Break"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cinematic);
    ComboWorld w(true);
    w.ready(3, 5);
    w.player().is_Combo_3_Tivra = c.beam;
    ASSERT_TRUE(w.pressAndJump()) << w.err();
    const auto seen = w.runCombo(c.ending);
    EXPECT_TRUE(seen.fighter.count(c.fighterClip));
    EXPECT_TRUE(seen.cinematic.count(c.cinematic));
    EXPECT_TRUE(seen.backdrop);
    EXPECT_EQ(w.playerObject().position(), (Vec3{-4, -2.45f, 0}));
    EXPECT_EQ(w.playerObject().eulerZ(), 0);
    EXPECT_EQ(w.bossObject().position(), (Vec3{4, -2.45f, 0}));
    expectFightResumed(w);
  }
}

// Runs until the combo itself is over (a won fight stays held afterwards).
int untilComboOver(ComboWorld& w, int limit = 1200) {
  for (int i = 0; i < limit; ++i) {
    if (!w.player().is_Combo_Active) return i;
    if (w.fly() && w.boss().is_Get_Combo_Player_Active) w.stopShake();
    w.frames(1);
  }
  return limit;
}

void expectWinOneSecondLater(ComboWorld& w) {
  EXPECT_TRUE(w.boss().boss_is_Death);
  EXPECT_TRUE(w.gc().isLost_Win) << "the fight stays held until the win shows";
  EXPECT_TRUE(w.shown("UI_Canvas"));
  EXPECT_FALSE(w.player().black_Combo_Background->activeSelf());
  w.frames(56);
  EXPECT_FALSE(w.shown("Win_Lose_Panel"));
  w.frames(6);
  EXPECT_TRUE(w.shown("Win_Lose_Panel"));
  w.frames(130);
  EXPECT_TRUE(w.shown("Level_Complete_Canvas"));
}

TEST(ComboScenario, ABossKilledByTheCinematicsFinishIsHiddenAndTheWinFollowsASecondLater) {
  ComboWorld w(true);
  w.ready(3, 5);
  ASSERT_TRUE(w.pressAndJump()) << w.err();
  // Left with one point of health when its cinematic starts: the finishing blow kills it.
  for (int i = 0; i < 600 && w.cinematic() == "CB_Idle"; ++i) {
    if (w.boss().is_Get_Combo_Player_Active) w.stopShake();
    w.frames(1);
  }
  ASSERT_NE(w.cinematic(), "CB_Idle");
  w.boss().current_Heath_Boss = 1;
  untilComboOver(w);
  EXPECT_FALSE(w.bossObject().activeSelf());
  EXPECT_EQ(w.bossObject().position(), (Vec3{4, -2.45f, 0}));
  expectWinOneSecondLater(w);
}

TEST(ComboScenario, ABossKilledOnTheGroundIsReportedWonByEitherRoute) {
  for (int draw : {1, 2}) {
    SCOPED_TRACE(draw == 1 ? "route A" : "route B");
    ComboWorld w;
    w.ready(3, 6);
    w.boss().current_Heath_Boss = 1;  // the first blow of either route kills it
    ASSERT_TRUE(w.pressAndJump(draw)) << w.err();
    ASSERT_LT(untilComboOver(w), 1200);
    expectWinOneSecondLater(w);
    EXPECT_EQ(w.bossAni().stateName() == "Wake_Up_To_Idle", false) << "a fallen boss stays down";
  }
}

}  // namespace
}  // namespace sky
