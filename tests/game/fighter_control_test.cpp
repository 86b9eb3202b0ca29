// The fighter's hands: the stick, the buffered attack chain, the dash, the skills and their
// cool-downs, facing the boss and staying inside the arena.
#include <gtest/gtest.h>

#include "engine/ui/Widgets.hpp"
#include "fighter_world.hpp"
#include "game/fight/FightRules.hpp"
#include "game/fight/camera/BodyBounds.hpp"

namespace sky {
namespace {

using test::FightWorld;
using test::readyFighter;
using test::runUntilState;
using test::state;

// The J press opens the chain, so the three direct calls arrive while hit 1 is running and
// together raise score_Attack only to 1. That single press buys hit 2. Nothing is pressed during
// hit 2, so the chain ends there, and the rest of the test covers the wait until its clip is over.
TEST(FighterChain, ThreeQuickPressesBufferOnlyOneHitAndTheChainStopsAtTheNextCheck) {
  FightWorld w;
  PlayerController& p = readyFighter(w);
  // The attack key presses the on-screen button.
  ASSERT_EQ(w.run("key J down\nwait 1\nkey J up\nwait 1\n"), 0) << w.err();
  EXPECT_TRUE(p.isAttack_Combo);
  EXPECT_EQ(state(p), "Attack_1");
  p.Attack_Combo_Player();
  p.Attack_Combo_Player();
  p.Attack_Combo_Player();
  EXPECT_EQ(p.score_Attack, 1) << "one press kept per hit";

  ASSERT_TRUE(runUntilState(w, p, "Attack_2"));
  EXPECT_TRUE(p.isAttack_NextCombo);
  // No press after hit 2 began: its check stops the chain and everything waits for the clip.
  for (int i = 0; i < 60 && !p.isSkill; ++i) w.frames(1);
  // The stopped chain raises isSkill although no skill was cast; the flag marks the fighter as
  // busy until the clip ends. The assertion catches a check that has not come within the 60 frames
  // above.
  ASSERT_TRUE(p.isSkill);
  EXPECT_EQ(state(p), "Attack_2");
  // Sampled before any input, because a dash or a skill spends energy as it starts. Unchanged
  // energy after the calls below shows that both were refused.
  const int energy = p.p_Current_Power_Enegi;
  const Vec3 at = p.gameObject().position();
  w.engine().input().setJoystickAxis("Horizontal", 1);
  p.Dash_Player();
  p.Skill_1();
  p.Attack_Combo_Player();
  w.frames(1);
  EXPECT_EQ(p.p_Current_Power_Enegi, energy) << "buttons wait for the clip's end";
  EXPECT_EQ(p.gameObject().position(), at) << "and so does the stick";
  EXPECT_NE(state(p), "Attack_3");
  // The stick is centred before waiting for idle; left at 1 it would carry the freed fighter into
  // its run clip.
  w.engine().input().setJoystickAxis("Horizontal", 0);
  ASSERT_TRUE(runUntilState(w, p, "Idle"));
  w.frames(1);
  EXPECT_FALSE(p.isSkill);
  EXPECT_FALSE(p.isAttack_Combo);
  EXPECT_EQ(p.score_Attack, 0);
}

// Every hit needs its own press, made while the hit before it is playing. The opening press is not
// counted in score_Attack, so the three presses in the loop take it from 0 to 3 by the time hit 4
// plays.
TEST(FighterChain, APressInEachHitRunsAllFourAndTheLastEndsTheChain) {
  FightWorld w;
  PlayerController& p = readyFighter(w);
  p.Attack_Combo_Player();
  w.frames(1);
  const char* hits[] = {"Attack_2", "Attack_3", "Attack_4"};
  for (const char* hit : hits) {
    // Three frames put the press inside the current hit, ahead of the check that decides whether
    // the next one follows. A press made after that check would come too late to continue the
    // chain.
    w.frames(3);
    p.Attack_Combo_Player();
    ASSERT_TRUE(runUntilState(w, p, hit, 60)) << hit;
  }
  EXPECT_EQ(p.score_Attack, 3);
  EXPECT_TRUE(p.isAttack_LastCombo);
  ASSERT_TRUE(runUntilState(w, p, "Idle", 60));
  EXPECT_FALSE(p.isAttack_Combo || p.isAttack_NextCombo || p.isAttack_LastCombo || p.isSkill);
  EXPECT_FALSE(p.is_Player_Angle_Lock);
  EXPECT_EQ(p.score_Attack, 0);
}

// The boxes are children of the fighter that keep their tag while inactive, so the tag can be read
// before any attack. What changes during a clip is whether the box is active.
TEST(FighterChain, HitBoxesCarryTheirTagsOnlyInsideTheirWindows) {
  FightWorld w;
  PlayerController& p = readyFighter(w);
  GameObject* hit = p.gameObject().findChild("Hit_Attack");
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->tag, "Player_Attack");
  EXPECT_FALSE(hit->activeSelf());
  p.Attack_Combo_Player();
  // The flag latches, because the window opens and closes within these 30 frames. Looking only at
  // the end would not tell a box that opened and closed from one that never opened.
  bool seen = false;
  for (int i = 0; i < 30; ++i) {
    w.frames(1);
    seen = seen || hit->activeSelf();
  }
  EXPECT_TRUE(seen);
  EXPECT_FALSE(hit->activeSelf());
  const std::pair<const char*, const char*> tags[] = {{"Hit_Attack_4", "Player_Attack_4"},
                                                      {"Hit_Dash", "Player_Attack_Combo"},
                                                      {"Hit_Skill_2", "Player_Skill_2"},
                                                      {"Hit_Skill_3", "Player_Skill_3"}};
  for (const auto& [name, tag] : tags) {
    ASSERT_NE(p.gameObject().findChild(name), nullptr) << name;
    EXPECT_EQ(p.gameObject().findChild(name)->tag, tag);
  }
}

// Ten energy is the exact price: 9 is refused and stays 9, 10 is accepted and leaves 0. With an
// untouched stick the dash goes left at -40 whether the boss is at x 4 or at -8, so the boss's
// side does not choose the direction.
TEST(FighterDash, NeedsTenEnergyAndGoesTheWayTheStickLastPointed) {
  struct Case {
    int energy;
    float stick;
    float bossX;
    bool dashes;
    float velocityX;
  } cases[] = {
      {9, 1, 4, false, 0},   {10, 1, 4, true, 40},   {10, -1, 4, true, -40},
      {10, 0, 4, true, -40}, {10, 0, -8, true, -40}, {10, 1, -8, true, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("energy " + std::to_string(c.energy) + " stick " + std::to_string(c.stick));
    // A new world per case keeps the remembered stick direction, the energy and the cool-down of
    // one case out of the next.
    FightWorld w;
    PlayerController& p = readyFighter(w);
    test::placeBoss(w, {c.bossX, -2.5f, 0});
    w.engine().input().setJoystickAxis("Horizontal", c.stick);
    // Two frames let the fighter take in the stick before it is centred. The stick reads 0 when
    // the dash starts, so a velocity of 40 has to come from the remembered direction.
    w.frames(2);
    w.engine().input().setJoystickAxis("Horizontal", 0);
    p.p_Current_Power_Enegi = c.energy;
    p.Dash_Player();
    EXPECT_EQ(p.isDash_Active, c.dashes);
    EXPECT_EQ(p.p_Current_Power_Enegi, c.dashes ? 0 : c.energy);
    EXPECT_FLOAT_EQ(p.rb->velocity.x, c.velocityX);
    if (c.dashes) {
      EXPECT_TRUE(p.isTime_Dash);
      EXPECT_EQ(p.player_Power_Text->text, "0%");
      // The flags, the energy and the velocity change inside the call itself; the clip follows
      // only when the next frame runs.
      w.frames(1);
      EXPECT_EQ(state(p), "Dash");
      ASSERT_TRUE(runUntilState(w, p, "Idle", 30));
      EXPECT_FALSE(p.isDash_Active);
      EXPECT_FLOAT_EQ(p.rb->velocity.x, 0);
    }
  }
}

// A clip that ends leaves its "Idle" trigger pending for a frame; an action started in that
// frame must not be cut short by it (the fly dash would then hold the fight for ever).
TEST(FighterDash, AnActionStartedAsAClipEndsIsNotCutShortByItsLeftoverIdle) {
  for (const bool fly : {true, false}) {
    SCOPED_TRACE(fly ? "fly" : "ground");
    FightWorld w;
    PlayerController& p = readyFighter(w, fly);
    p.p_Current_Power_Enegi = 100;
    p.ani->setTrigger("Idle");  // what an ending clip leaves behind
    p.Dash_Player();
    ASSERT_TRUE(p.isDash_Active);
    // Ninety frames outlast either dash; the neighbouring tests allow 30 frames on the ground and
    // 60 in the sky. The fly dash raises isLost_Win to hold the fight, so the flag must be down
    // again once the dash has finished.
    w.frames(90);
    EXPECT_FALSE(w.gc().isLost_Win);
    EXPECT_FALSE(p.isDash_Active || p.isSkill) << "the dash ran to its end";
  }
}

// The limits are offsets from the boss, not arena positions. For a boss at x 14 the landing must
// lie between 12.5 and 14, on the side of the middle; for one at y -6 it must lie between -6 and
// -4.5. A boss near the centre allows either side on both axes.
TEST(FighterDash, TheFlyDashLandsBesideTheBossOnTheInnerSide) {
  struct Case {
    Vec3 boss;
    float dxMin, dxMax, dyMin, dyMax;
  } cases[] = {
      {{14, 0, 0}, -1.5f, 0, -1.5f, 1.5f},   {{-14, 0, 0}, 0, 1.5f, -1.5f, 1.5f},
      {{0, -6, 0}, -1.5f, 1.5f, 0, 1.5f},    {{0, 6.5f, 0}, -1.5f, 1.5f, -1.5f, 0},
      {{2, 1, 0}, -1.5f, 1.5f, -1.5f, 1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.boss.x) + "," + std::to_string(c.boss.y));
    FightWorld w;
    PlayerController& p = readyFighter(w, true);
    // The landing is only known as a range, so each boss position is tried several times. The
    // boss, the cool-down flag and the energy are set again before each jump, or the next dash
    // could be refused.
    for (int shot = 0; shot < 4; ++shot) {
      test::placeBoss(w, c.boss);
      p.isTime_Dash = false;
      p.p_Current_Power_Enegi = 100;
      p.Dash_Player();
      ASSERT_TRUE(p.isDash_Active);
      EXPECT_TRUE(w.gc().isLost_Win) << "the fight holds during the jump";
      w.frames(1);
      EXPECT_EQ(state(p), "Teleport");
      ASSERT_TRUE(runUntilState(w, p, "Idle", 60));
      EXPECT_FALSE(w.gc().isLost_Win);
      EXPECT_FALSE(p.isDash_Active || p.isSkill);
      const Vec3 at = p.gameObject().position();
      const float dx = at.x - c.boss.x, dy = at.y - c.boss.y;
      // The landing may then be held inside the arena by the clamp.
      if (at.x > -15.5f && at.x < 15.5f) {
        // The small margin absorbs float rounding in the subtraction, so a landing exactly on a
        // limit still passes.
        EXPECT_GE(dx, c.dxMin - 1e-4f);
        EXPECT_LE(dx, c.dxMax + 1e-4f);
      }
      EXPECT_GE(dy, c.dyMin - 1e-4f);
      EXPECT_LE(dy, c.dyMax + 1e-4f);
      w.frames(70);
    }
  }
}

TEST(FighterSkills, EachPaysItsEnergyAndCoolsDownForItsLength) {
  struct Case {
    int skill;
    int cost;
    const char* state;
  } cases[] = {{1, 50, "Skill_1"}, {2, 100, "Skill_2"}, {3, 150, "Skill_3"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    FightWorld w;
    // Both values are stored ahead of readyFighter, so they are in place when the fighter is set
    // up.
    w.store().setInt("ZUVO_SKILL_2", 1);
    w.store().setInt("ZUVO_SKILL_3", 1);
    PlayerController& p = readyFighter(w);
    auto cast = [&] {
      if (c.skill == 1) p.Skill_1();
      if (c.skill == 2) p.Skill_2();
      if (c.skill == 3) p.Skill_3();
    };
    p.p_Current_Power_Enegi = c.cost - 1;
    cast();
    EXPECT_FALSE(p.isSkill) << "one short of the cost does nothing";
    // The spare 200 covers a second cast of even the dearest skill at 150. When the repeat is
    // refused further down, lack of energy cannot be the reason.
    p.p_Current_Power_Enegi = c.cost + 200;
    cast();
    // The cool-down runs from the cast and not from the end of the clip, so its starting frame is
    // noted here.
    const auto castFrame = w.engine().time().frameCount;
    EXPECT_TRUE(p.isSkill);
    EXPECT_EQ(p.p_Current_Power_Enegi, 200);
    ASSERT_TRUE(runUntilState(w, p, c.state, 3));
    ASSERT_TRUE(runUntilState(w, p, "Idle", 120));
    EXPECT_FALSE(p.isSkill);

    // Skills count from 1 but the cool-down arrays from 0, so skill 3 uses slot 2.
    const int slot = c.skill - 1;
    const float length = slot == 0 ? p.time_Skill_1 : slot == 1 ? p.time_Skill_2 : p.time_Skill_3;
    Text* seconds = p.text_Time_Skill_For_Active[static_cast<std::size_t>(slot)];
    EXPECT_TRUE(seconds->gameObject().activeSelf());
    cast();
    EXPECT_EQ(p.p_Current_Power_Enegi, 200) << "refused while cooling down";
    // It counts down in whole seconds and is ready again once its length has passed.
    bool* flag = slot == 0 ? &p.isTime_Skill_1 : slot == 1 ? &p.isTime_Skill_2 : &p.isTime_Skill_3;
    while (p.time_Skill_for_Active[static_cast<std::size_t>(slot)] > 1.5f) w.frames(1);
    EXPECT_TRUE(*flag);
    // The loop above stops on the first frame at or below 1.5 seconds, where rounding up would
    // show 2.
    EXPECT_EQ(seconds->text, "1") << "seconds left, rounded toward zero";
    while (*flag && w.engine().time().frameCount < 2000) w.frames(1);
    // Frames turn into seconds at 60 a second, so a five-second cool-down should take about 300
    // frames. The tolerance of 0.05 seconds is three frames, and the limit of 2000 frames above
    // keeps a stuck flag from hanging the test.
    EXPECT_NEAR(static_cast<float>(w.engine().time().frameCount - castFrame) / 60.f, length, 0.05f);
    EXPECT_FALSE(*flag);
    EXPECT_FALSE(seconds->gameObject().activeSelf());
  }
}

TEST(FighterSkills, CoolDownsFreezeWhileChargingAndResumeAfterwards) {
  FightWorld w;
  PlayerController& p = readyFighter(w);
  p.Skill_1();
  ASSERT_TRUE(runUntilState(w, p, "Idle", 120));
  w.frames(1);
  // The image fills up as the cool-down runs while the remaining time goes down. Both are noted,
  // since the display and the timer must stop together.
  const float fill = p.skill_1_Image->fillAmount;
  const float left = p.time_Skill_for_Active[0];
  p.p_Current_Power_Enegi = 0;
  p.Start_Kivar_Power();
  ASSERT_TRUE(p.is_Player_Kivar_Power);
  // A full second of charging would take a second off a timer that was still running, far more
  // than the float comparison lets through.
  w.frames(60);
  EXPECT_FLOAT_EQ(p.skill_1_Image->fillAmount, fill);
  EXPECT_FLOAT_EQ(p.time_Skill_for_Active[0], left);
  p.End_Kivar_Power();
  w.frames(30);
  EXPECT_GT(p.skill_1_Image->fillAmount, fill);
}

// The Run value is relative to the boss and not to the screen: 0 is toward it, 1 is standing and 2
// is away. With the boss on the right, stick 1 therefore gives 0 and stick -1 gives 2.
TEST(FighterMoves, TheStickMovesItAndTheRunValueTellsTowardOrAway) {
  FightWorld w;
  PlayerController& p = readyFighter(w);  // the fighter stands left of the boss
  const Vec3 start = p.gameObject().position();
  ASSERT_EQ(w.run("axis 1 0\nwait 30\n"), 0);
  // At 8 units a second, 30 frames cover 4 units. One frame is about 0.13 units, so the tolerance
  // allows for roughly a frame more or less.
  EXPECT_NEAR(p.gameObject().position().x - start.x, 8 * 30 / 60.f, 0.2f);
  EXPECT_EQ(p.ani->getInteger("Run"), 0) << "toward the boss";
  EXPECT_EQ(state(p), "Run_Forward");
  ASSERT_EQ(w.run("axis 0 0\nwait 2\naxis -1 0\nwait 5\n"), 0);
  EXPECT_EQ(p.ani->getInteger("Run"), 2) << "away from it";
  ASSERT_EQ(w.run("axis 0 0.5\nwait 5\n"), 0);
  EXPECT_EQ(p.ani->getInteger("Run"), 1) << "up and down counts as standing";
  EXPECT_EQ(p.gameObject().transform.localScale.x, -1) << "faces the boss on its right";
  // The boss jumps to the fighter's other side while the stick has no sideways part, so the change
  // of scale from -1 to 1 comes from the boss's position alone.
  test::placeBoss(w, {-10, -2.5f, 0});
  w.frames(3);
  EXPECT_EQ(p.gameObject().transform.localScale.x, 1);
}

TEST(FighterMoves, StaysInsideTheArenaAfterEachFrame) {
  struct Case {
    bool fly;
    Vec3 pushed, expected;
  } cases[] = {
      {false, {12, -2.5f, 3}, {11.2f, -2.5f, 0}},
      // Rising or sinking freely on the ground, it stays in the picture: its drawn head under
      // the health panels (with room for a shake), its feet above the controls.
      {false,
       {-30, 150, 0},
       {-11.2f, groundSight().top - poseReach("idle", 0, 1, 0).top * 2.6f, 0}},
      {false, {3, -50, 0}, {3, fight::kGroundFeetFloor, 0}},
      {true, {20, 10, 0}, {15.5f, 7.6f, 0}},
      {true, {-20, -10, 0}, {-15.5f, -6.8f, 0}},
  };
  for (const Case& c : cases) {
    FightWorld w;
    PlayerController& p = readyFighter(w, c.fly);
    p.gameObject().setPosition(c.pushed);
    w.frames(1);
    EXPECT_NEAR(p.gameObject().position().x, c.expected.x, 1e-4f);
    EXPECT_NEAR(p.gameObject().position().y, c.expected.y, 0.02f);
  }
}

// From the origin, a boss at {-5, 5} lies at 135 degrees. Turning that far would leave the fighter
// on its head, so the y scale becomes -1. A boss straight to the right needs no turn, and the y
// scale is 1 again.
TEST(FighterMoves, TheFlyArenaTurnsTowardTheBossAndNeverUpsideDown) {
  FightWorld w;
  PlayerController& p = readyFighter(w, true);
  p.gameObject().setPosition({0, 0, 0});
  test::placeBoss(w, {-5, 5, 0});
  w.frames(3);
  EXPECT_NEAR(p.angle, 135, 0.01f);
  EXPECT_NEAR(p.gameObject().transform.localEulerZ, 135, 0.01f);
  EXPECT_EQ(p.gameObject().transform.localScale, (Vec3{-1, -1, 0}));
  test::placeBoss(w, {5, 0, 0});
  w.frames(3);
  EXPECT_EQ(p.gameObject().transform.localScale, (Vec3{-1, 1, 0}));
}

TEST(FighterMoves, NothingAnswersBeforeTheFighterStepsIn) {
  FightWorld w;
  w.story(1);
  test::quietBoss(w);
  PlayerController& p = w.player();
  // Guards the premise: if the entrance were already over, the refusals below would prove nothing
  // about it.
  ASSERT_FALSE(p.is_Player_Begin);
  p.Attack_Combo_Player();
  p.Dash_Player();
  p.Skill_1();
  EXPECT_FALSE(p.isAttack_Combo || p.isDash_Active || p.isSkill);
  p.Start_Defen_Player();
  EXPECT_TRUE(p.is_Player_Defe) << "the guard does not wait for the entrance";
}

// What keeps each button from starting its action. One fighter per case, stopped in one state;
// the tell of each action is the flag it sets (a press into a running chain is buffered).
TEST(FighterGate, EachButtonStartsOnlyWhenNothingKeepsItFromStarting) {
  // The order must match the columns of the table below. kButtons stands last, so its value of 6
  // sizes both the name list and each row of expected results.
  enum Button { Attack, Dash, Skill1, Guard, Charge, Transform, kButtons };
  const char* buttonNames[kButtons] = {"attack", "dash", "skill 1", "guard", "charge", "transform"};
  // A plain function pointer holds the set-up, so the lambdas in the table cannot capture anything
  // and receive the world and the fighter as arguments.
  struct Case {
    const char* state;
    void (*set)(FightWorld&, PlayerController&);
    bool starts[kButtons];
  };
  // clang-format off
  const Case cases[] = {
      //                                                                        atk    dash   skill1 guard  charge trans
      {"free",           [](FightWorld&, PlayerController&) {},                 {true,  true,  true,  true,  true,  true}},
      {"fight held",     [](FightWorld& w, PlayerController&) { w.gc().isLost_Win = true; },
                                                                                {false, false, false, false, false, false}},
      {"dead",           [](FightWorld&, PlayerController& p) { p.is_Player_Death = true; },
                                                                                {false, false, false, false, false, false}},
      {"hurt",           [](FightWorld&, PlayerController& p) { p.is_Player_Hurt = true; },
                                                                                {false, false, false, false, false, false}},
      {"busy",           [](FightWorld&, PlayerController& p) { p.isSkill = true; },
                                                                                {false, false, false, false, false, false}},
      {"not stepped in", [](FightWorld&, PlayerController& p) { p.is_Player_Begin = false; },
                                                                                {false, false, false, true,  true,  false}},
      {"chain running",  [](FightWorld&, PlayerController& p) { p.isAttack_Combo = true; },
                                                                                {true,  false, false, false, false, false}},
  };
  // clang-format on
  for (const Case& c : cases)
    for (int b = 0; b < kButtons; ++b) {
      SCOPED_TRACE(std::string(c.state) + ", " + buttonNames[b]);
      FightWorld w;
      w.store().setInt(*keys::fighter(1, keys::FighterKey::KIVA_LEVEL), 1);
      PlayerController& p = readyFighter(w);
      ASSERT_EQ(p.current_Kiva_Level, 1) << "one form to reach";
      // The state is forced after the fighter is ready and no frame runs before the press, so no
      // update can clear it first.
      c.set(w, p);
      bool started = false;
      switch (b) {
        case Attack: {
          // Read before the press, because a press on a free fighter raises the same flag. For a
          // running chain the proof is the buffered press, for a free fighter it is the flag.
          const bool chainRunning = p.isAttack_Combo;
          p.Attack_Combo_Player();
          started = chainRunning ? p.score_Attack == 1 : p.isAttack_Combo;
          break;
        }
        case Dash:
          p.Dash_Player();
          started = p.isDash_Active && p.isTime_Dash;
          break;
        case Skill1:
          p.Skill_1();
          // The cool-down flag is the tell here because the busy case sets isSkill itself, which
          // would look like a started skill.
          started = p.isTime_Skill_1;
          break;
        case Guard:
          p.Start_Defen_Player();
          started = p.is_Player_Defe;
          break;
        case Charge:
          p.Start_Kivar_Power();
          started = p.is_Player_Kivar_Power;
          break;
        case Transform:
          p.Kivar_Power_Level_Up();
          // The held and busy cases each preset one of these flags. Requiring all three keeps a
          // preset flag from passing for a started transformation.
          started = p.is_Player_Angle_Lock && p.isSkill && w.gc().isLost_Win;
          break;
      }
      EXPECT_EQ(started, c.starts[b]);
    }
}

}  // namespace
}  // namespace sky
