// The rules of a strike run, case by case on the real scenes: force bands and grades, payments
// and factors, the meters, transformations, run ends and records, and the boss variant.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MenuTestSupport.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "game/core/CrossScene.hpp"
#include "game/strike/ZZ_Boss.hpp"
#include "game/strike/ZZ_Player_Boss.hpp"
#include "game/strike/Z_Menu_Chanllenge.hpp"
#include "game/strike/Z_Planet_Camera.hpp"
#include "game/strike/Z_Planets.hpp"
#include "game/strike/Z_PlayerController.hpp"
#include "game/strike/Z_Set_Audio_Boss.hpp"

namespace sky {
namespace {

using test::SceneHarness;

// A planet run (challenge `level`) on a store with story progress `levels`, one frame in.
struct PlanetRun {
  SceneHarness h;
  Z_PlayerController* z = nullptr;
  Z_Planets* planet = nullptr;
  explicit PlanetRun(int level = 1, int levels = 0, int fighter = 1) {
    test::returningPlayer(h.store());
    h.store().setInt("LEVELS", levels);
    h.store().setInt("CHARACTER_SELECT", fighter);
    crossScene(h.engine()).level_Planet_And_Boss = level;
    h.start("Z_Play_Planet");
    EXPECT_EQ(h.run("wait 1"), 0);
    z = test::script<Z_PlayerController>(h, "Player");
    planet = test::script<Z_Planets>(h, "Planet");
  }
};

struct BossRun {
  SceneHarness h;
  ZZ_Player_Boss* z = nullptr;
  ZZ_Boss* boss = nullptr;
  explicit BossRun(int level = 6, int fighter = 1) {
    test::returningPlayer(h.store());
    h.store().setInt("CHARACTER_SELECT", fighter);
    crossScene(h.engine()).level_Planet_And_Boss = level;
    h.start("Z_Play_Boss");
    EXPECT_EQ(h.run("wait 1"), 0);
    z = test::script<ZZ_Player_Boss>(h, "Player");
    boss = test::script<ZZ_Boss>(h, "Boss_Target");
  }
};

TEST(StrikePlanet, TheForceChoosesTheCrackOrTheGrade) {
  struct Case {
    float force;
    const char* crack;   // the planet's trigger
    const char* mirror;  // the reflection's
    int destroyed;
    float kivarPow;  // 0: unchanged
    int percent;     // what the count-up counts to
  } cases[] = {
      {-0.5f, "Clrack 1", "Mirror 1", 0, 0, 0},
      {8.99f, "Clrack 1", "Mirror 1", 0, 0, 8},
      {9, "Clrack 2", "Mirror 1", 0, 0, 9},
      {44.9f, "Clrack 5", "Mirror 1", 0, 0, 44},
      {54, "Clrack 6", "Mirror 1", 0, 0, 54},
      {64.9f, "Clrack 6", "Mirror 1", 0, 0, 64},
      {65, "Clrack 8", "Mirror 1", 0, 0, 65},
      {87.9f, "Clrack 9", "Mirror 1", 0, 0, 87},
      {88, "Clrack 10", "Mirror 2", 1, 0.3f, 88},
      {92, "Clrack 10", "Mirror 2", 1, 0.4f, 92},
      {99.9f, "Clrack 10", "Mirror 2", 1, 0.6f, 99},
      {100, "Clrack 10", "Mirror 3", 1, 0.8f, 100},
      {101.2f, "Clrack 10", "Mirror 3", 1, 0.8f, 100},
  };
  // A fresh run for each force is needed because a strike changes the count, the meter speed and
  // the end of the run, which would leak into the next case.
  for (const Case& c : cases) {
    PlanetRun r;
    r.planet->Strike_Planet(c.force);
    // The cases sit on both sides of the band edges: 8.99 gives crack 1 and 9 gives crack 2, while
    // 64.9 gives 6 and 65 skips to 8. From 88 the planet is destroyed, and only 100 or more gives
    // the third reflection.
    EXPECT_TRUE(r.planet->ani->triggerSet(c.crack)) << c.force;
    EXPECT_TRUE(r.planet->mirror_Ani->triggerSet(c.mirror)) << c.force;
    EXPECT_EQ(r.planet->planet_Number_Destroy, c.destroyed) << c.force;
    // A planet that survives ends the run at once. A destroyed one leaves it open, since
    // completion is decided later in Exploy_Planets.
    EXPECT_EQ(r.z->is_GameOver, c.destroyed == 0) << c.force;
    if (c.kivarPow > 0) {
      EXPECT_FLOAT_EQ(r.z->kivar_pow, c.kivarPow) << c.force;
    }
    // The percentage is the force cut to a whole number and kept within 0 and 100: 87.9 becomes
    // 87, -0.5 becomes 0 and 101.2 becomes 100. The meter can overshoot both ends, so such forces
    // do occur.
    EXPECT_EQ(r.planet->phantram_Int, c.percent) << c.force;
    if (c.destroyed == 0) {
      EXPECT_EQ(r.planet->pow_Text->text, "0 Pow");
    }
    // The count-up runs 3 a frame and lands on the percentage.
    ASSERT_EQ(r.h.run("wait 40"), 0);
    // The longest count, to 100, takes 34 steps and would pass it at 102, so 40 frames are enough
    // and the last step must be cut short.
    EXPECT_EQ(r.planet->phantram_Text->text, std::to_string(c.percent) + "%") << c.force;
  }
}

TEST(StrikePlanet, PaymentsFollowTheCountTheGradeAndTheStoryProgress) {
  struct Case {
    int levels, alreadyDestroyed;
    float force;
    int balls, dp;
    int powMin, powMax;
  } cases[] = {
      {19, 0, 89, 4, 1, 21, 30},     // 2 and 1 at factors 2 and 1
      {20, 0, 89, 5, 1, 21, 30},     // 2 x 2.5, 1 x 1.3
      {230, 0, 89, 12, 3, 21, 30},   // 2 x 6, 1 x 3.5
      {0, 3, 89, 4, 1, 21, 30},      // the 4th planet: base 2 and 1
      {0, 4, 89, 6, 1, 21, 30},      // the 5th: base 3 and 1
      {0, 4, 100, 16, 4, 53, 67},    // the 5th at full force: base 8 and 4
      {50, 29, 93, 30, 12, 31, 39},  // the 30th at grade 2: base 10 and 8 at 3 and 1.6 (12.8)
  };
  for (const Case& c : cases) {
    PlanetRun r(1, c.levels);
    // Set before the strike, which counts the planet it destroys. With 4 already destroyed the
    // payment is that of the 5th.
    r.planet->planet_Number_Destroy = c.alreadyDestroyed;
    r.planet->Strike_Planet(c.force);
    // Base times factor is cut to a whole number, not rounded: at 230 levels, 1 x 3.5 DP pays 3,
    // and 8 x 1.6 = 12.8 pays 12.
    EXPECT_EQ(r.z->current_Ball, c.balls) << c.levels << "/" << c.alreadyDestroyed;
    EXPECT_EQ(r.z->current_Dp, c.dp) << c.levels << "/" << c.alreadyDestroyed;
    EXPECT_EQ(r.z->z_Ball_Text->text, std::to_string(c.balls));
    // The power varies within its range, so it is read back from the text. stoi stops at the space
    // before Pow, and the last check rebuilds the full caption to catch anything stray.
    const int pow = std::stoi(r.planet->pow_Text->text);
    EXPECT_GE(pow, c.powMin);
    EXPECT_LE(pow, c.powMax);
    EXPECT_EQ(r.planet->pow_Text->text, std::to_string(pow) + " Pow");
  }
  PlanetRun r(1, 50);
  // The bonus uses the same story factors as a strike: at 50 levels, 200 x 3 balls and 50 x 1.6
  // DP.
  r.z->Set_Bouns_Ball(200, 50);
  EXPECT_EQ(r.z->bouns_Ball, 600);
  EXPECT_EQ(r.z->bouns_Dp, 80);
  r.z->Set_Bouns_Ball(10, 10);  // replaces, never adds
  EXPECT_EQ(r.z->bouns_Ball, 30);
}

TEST(StrikePlanet, EachDestroyedPlanetSpeedsTheMeterUp) {
  PlanetRun r;
  // The gain shrinks as the meter gets faster: 0.4 for each of the next two planets, then 0.3
  // three times, then 0.2. One run is struck again and again, so each value builds on the last and
  // rounding errors add up, hence the tolerance.
  const float expected[] = {1.0f, 1.4f, 1.8f, 2.1f, 2.4f, 2.7f, 2.9f, 3.1f};
  for (float e : expected) {
    r.planet->Strike_Planet(90);
    EXPECT_NEAR(r.z->power_Point, e, 1e-4f);
  }
  r.z->power_Point = 6.2f;
  r.planet->Strike_Planet(90);
  // High up the table a planet still adds a little, here 0.05.
  EXPECT_NEAR(r.z->power_Point, 6.25f, 1e-4f);
  r.z->power_Point = 0.5f;  // below the table: nothing added
  r.planet->Strike_Planet(90);
  EXPECT_FLOAT_EQ(r.z->power_Point, 0.5f);
}

TEST(StrikeStriker, ThePowerMeterTurnsAtItsEnds) {
  struct Case {
    float force, speed;
    bool rising;
    float after;
    bool risingAfter;
  } cases[] = {
      {99.5f, 0.6f, true, 101.095f, false},
      {50, 1, true, 51.5f, true},
      {50, 1, false, 48.375f, false},
      {0.5f, 0.6f, false, -0.10625f, true},
  };
  for (const Case& c : cases) {
    PlanetRun r;
    // A strike sets this flag to freeze the meter, so it must be off for the meter to swing.
    r.z->is_Power_Active = false;
    r.z->force_Clrack = c.force;
    r.z->power_Point = c.speed;
    r.z->is_Increct = c.rising;
    ASSERT_EQ(r.h.run("wait 1"), 0);
    // The step depends on direction as well as speed: from 50 at speed 1, one frame rises by 1.5
    // but falls by 1.625. The value may pass its end, as 99.5 going to 101.095 shows, and the
    // direction flips in that same frame.
    EXPECT_NEAR(r.z->force_Clrack, c.after, 1e-4f) << c.force;
    EXPECT_EQ(r.z->is_Increct, c.risingAfter) << c.force;
    // The slider carries the overshoot too instead of stopping at its end.
    EXPECT_NEAR(r.z->power_Slider->value, c.after, 1e-4f);
  }
}

TEST(StrikeStriker, TheStrikeButtonIsTakenOnlyWhileTheMeterSwings) {
  PlanetRun r;
  // Still running up: the press is ignored.
  ASSERT_TRUE(r.z->is_Attack_Planet);
  ASSERT_EQ(r.h.run("click On_Attack_Planets"), 0);
  // The animation state and the trigger are both checked, because a trigger left set could start
  // the attack later, when the run-up ends.
  EXPECT_EQ(r.z->ani->stateName(), "Opening");
  EXPECT_FALSE(r.z->ani->triggerSet("Attack"));
  // Standing in front of the planet the meter swings; Space, J and a press all strike.
  for (const char* how : {"key Space down\nwait 1\nkey Space up", "key J down\nwait 1\nkey J up",
                          "click Tap_Strike"}) {
    // Each input needs a new run, as the first accepted strike freezes the meter. The keys are
    // held for one frame so that the scripts can see them.
    PlanetRun s;
    ASSERT_EQ(s.h.run("wait 150"), 0);
    ASSERT_FALSE(s.z->is_Attack_Planet) << "the striker never reached the planet";
    ASSERT_EQ(s.h.run(how), 0) << s.h.err();
    EXPECT_TRUE(s.z->is_Attack_Planet) << how;
    EXPECT_TRUE(s.z->is_Power_Active) << how;
    const float frozen = s.z->force_Clrack;
    ASSERT_EQ(s.h.run("wait 5"), 0);
    // An exact comparison is right here: a frozen meter is not written again, so not even the last
    // digit may change.
    EXPECT_EQ(s.z->force_Clrack, frozen) << how;
  }
}

TEST(StrikeStriker, TheTransformationMeterFillsWhileChargingAndTransformsAtTheEnd) {
  PlanetRun r(1, 0, 2);
  r.z->is_Kivar_Run = true;
  r.z->kivar_pow = 0.8f;
  // At 0.8 a frame, 370 frames bring the meter to 296 and six more to just over 300, so the two
  // waits stand on either side of the goal.
  ASSERT_EQ(r.h.run("wait 370"), 0);
  EXPECT_FALSE(r.z->is_Up_Kivar);
  ASSERT_EQ(r.h.run("wait 6"), 0);
  EXPECT_TRUE(r.z->is_Up_Kivar);
  // The next goal and the slider's range change as soon as the meter fills, before Kivar() changes
  // the form.
  EXPECT_EQ(r.z->next_Pow_Kivar_Level, 600);
  EXPECT_EQ(r.z->kivar_Slider->maxValue, 600);
  // The clip name alone cannot show that a sound was played again, so plays are counted.
  const int plays = r.z->audi->playCount();
  r.z->Kivar();
  EXPECT_EQ(r.z->current_Kivar_Level, 2);
  EXPECT_EQ(r.z->ani->controller()->path, "Z_Ball/Z_Kestal_SS1/Z_Kestal_SS1_Controller");
  EXPECT_FALSE(r.z->ani->triggerSet("Run"));  // the first form's set is given no trigger
  EXPECT_EQ(r.z->audi->clip, "transform");
  EXPECT_EQ(r.z->audi->playCount(), plays + 1);
  EXPECT_TRUE(r.z->is_Run);
  EXPECT_FALSE(r.z->is_Kivar_Run);
  // Raising the flag by hand stands in for a second full charge.
  r.z->is_Up_Kivar = true;
  r.z->Kivar();
  EXPECT_EQ(r.z->current_Kivar_Level, 3);
  EXPECT_EQ(r.z->ani->controller()->path, "Z_Ball/Z_Kestal_SS2/Z_Kestal_SS2_Controller");
  EXPECT_TRUE(r.z->ani->triggerSet("Run"));
}

TEST(StrikeStriker, FormsAndGoalsPerScene) {
  struct Case {
    bool boss;
    int fighter, level;
    int levelAfter;
    const char* set;  // "" : the set stays
    int goalAfterFill;
  } cases[] = {
      {false, 6, 3, 4, "", 90000},
      {false, 1, 3, 4, "Z_Ball/Z_Zuvo_SS3/Z_Zuvo_SS3_Controller", 90000},
      {false, 1, 4, 4, "", 90000},
      {false, 1, 2, 3, "Z_Ball/Z_Zuvo_SS2/Z_Zuvo_SS2_Controller", 1000},
      {true, 1, 1, 2, "ZZ_Boss_Earn_ball/Z_Player/ZP_Zuv_SS1/ZP_Zuv_SS1_Controller", 400},
      {true, 8, 3, 4, "ZZ_Boss_Earn_ball/Z_Player/ZP_Hudlo_God/ZP_Hudlo_God_Controller", 1200},
      {true, 9, 4, 5, "ZZ_Boss_Earn_ball/Z_Player/ZP_Ozzo_Blue/ZP_OZZ_Blue_Controller", 90000},
      {true, 6, 4, 5, "", 90000},
  };
  for (const Case& c : cases) {
    // Just one of the two is built per case. Both are declared outside the branch because z and h
    // point into the run, which must live until the end of the loop body.
    std::unique_ptr<PlanetRun> p;
    std::unique_ptr<BossRun> b;
    Z_PlayerController* z;
    SceneHarness* h;
    if (c.boss) {
      b = std::make_unique<BossRun>(6, c.fighter);
      // The boss scene's striker is used through the planet striker's type, so the same steps
      // below serve both scenes.
      z = b->z, h = &b->h;
    } else {
      p = std::make_unique<PlanetRun>(1, 0, c.fighter);
      z = p->z, h = &p->h;
    }
    // A fill at this level sets the next goal.
    z->current_Kivar_Level = c.level;
    // Half a point short of the goal, a gain of 1 fills the meter in a single frame.
    z->current_Kivar_Pow = static_cast<float>(z->next_Pow_Kivar_Level) - 0.5f;
    z->kivar_pow = 1;
    z->is_Kivar_Run = true;
    ASSERT_EQ(h->run("wait 1"), 0);
    EXPECT_TRUE(z->is_Up_Kivar);
    // The goal follows the level at the time of the fill and the scene: level 3 gives 90000 in a
    // planet run but 1200 against bosses.
    EXPECT_EQ(z->next_Pow_Kivar_Level, c.goalAfterFill) << c.fighter << "/" << c.level;
    const std::string before = z->ani->controller()->path;
    const int plays = z->audi->playCount();
    z->Kivar();
    EXPECT_EQ(z->current_Kivar_Level, c.levelAfter) << c.fighter << "/" << c.level;
    // Where no set is expected, the path from before must remain: fighter 6 still goes from level
    // 3 to 4 and is heard, but keeps its look.
    EXPECT_EQ(z->ani->controller()->path, *c.set ? std::string(c.set) : before);
    EXPECT_EQ(z->audi->playCount(), plays + 1) << "the transformation is heard";
    // Level 1 is let through because the first form's set gets no Run trigger.
    EXPECT_TRUE(z->ani->triggerSet("Run") || c.level == 1);
  }
  // The boss scene's striker starts with a goal of 200 and stops 12.5 along.
  BossRun b;
  EXPECT_EQ(b.z->next_Pow_Kivar_Level, 200);
  EXPECT_FLOAT_EQ(b.z->next_Pos.x, 12.5f);
}

TEST(StrikeStriker, FighterOutsideTheRosterKeepsTheScenesSet) {
  PlanetRun r(1, 0, 0);
  const std::string path = r.z->ani->controller()->path;
  r.z->is_Up_Kivar = true;
  r.z->Kivar();
  // Fighter 0 has no forms, so neither level nor set changes, yet the sound still plays.
  EXPECT_EQ(r.z->current_Kivar_Level, 1);
  EXPECT_EQ(r.z->ani->controller()->path, path);
  EXPECT_EQ(r.z->audi->clip, "transform");
}

TEST(StrikeRunEnd, LossesAndCompletionsKeepTheBestAndGrantTheRecordBonus) {
  struct Case {
    int level, destroyed, best;
    const char* caption;
    Color colour;
    bool record;
    int storedAfter, bonusBalls, bonusDp;  // bonus at story progress 0 (factors 2 and 1)
  } cases[] = {
      {5, 12, 9, "12", {1, 0.6f, 0, 1}, true, 12, 90, 15},
      {2, 5, 8, "5/20", {0, 1, 0.8f, 1}, false, 8, 0, 0},
      {3, 14, 2, "14/30", {1, 1, 0, 1}, true, 14, 480, 60},
      {4, 0, 0, "0/40", {1, 0, 1, 1}, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    PlanetRun r(c.level);
    const std::string key = "P_CHALLENGE_" + std::to_string(c.level);
    // Stored after the scene has started, so this also requires the best to be read when the run
    // ends, not when it begins.
    r.h.store().setInt(key, c.best);
    r.planet->planet_Number_Destroy = c.destroyed;
    r.planet->Lost_Game();
    EXPECT_EQ(r.planet->state_Challenge_Text->text, c.caption);
    EXPECT_EQ(r.planet->state_Challenge_Text->color, c.colour) << c.level;
    // A record needs more than the best: 0 against 0 is none.
    EXPECT_EQ(r.planet->record_Text->gameObject().activeSelf(), c.record) << c.level;
    EXPECT_EQ(r.h.store().getInt(key), c.storedAfter) << c.level;
    // The bonus pays for the planets beyond the old best. In challenge 5, 12 against 9 is 3 more,
    // at 15 balls each and factor 2, so 90. In challenge 3, 12 more at 20 each give 480.
    EXPECT_EQ(r.z->bouns_Ball, c.bonusBalls) << c.level;
    EXPECT_EQ(r.z->bouns_Dp, c.bonusDp) << c.level;
    EXPECT_TRUE(r.z->win_Lose_Panel->activeSelf());
    // 1 marks a lost run and 2 a completed one. A loss also opens the panel at once, without the
    // delay of a completion.
    EXPECT_EQ(r.z->check_Lost_Win, 1);
  }
}

TEST(StrikeRunEnd, TheTargetPlanetCompletesTheChallengeAfterItsBurst) {
  PlanetRun r(1);
  r.h.store().setInt("P_CHALLENGE_1", 4);
  r.planet->planet_Number_Destroy = 9;
  const float x = r.planet->gameObject().transform.localPosition.x;
  r.planet->Strike_Planet(95);
  // The tenth planet is already counted, but the run ends only when Exploy_Planets is called.
  EXPECT_FALSE(r.z->is_GameOver);
  r.planet->Exploy_Planets();
  EXPECT_FLOAT_EQ(r.planet->gameObject().transform.localPosition.x, x + 18.5f);
  EXPECT_TRUE(r.z->is_GameOver);
  EXPECT_EQ(r.h.store().getInt("P_CHALLENGE_1"), 10);
  EXPECT_EQ(r.planet->state_Challenge_Text->text, "10/10");
  EXPECT_EQ(r.z->bouns_Ball, 240);  // 20 x 6 more than the best, at factor 2
  EXPECT_EQ(r.z->bouns_Dp, 30);
  EXPECT_FALSE(r.z->is_Kivar_Run) << "a completed run does not charge on";
  // The panel opens 1 s later, the result screen 2 s after that.
  ASSERT_EQ(r.h.run("wait 59"), 0);
  EXPECT_FALSE(r.z->win_Lose_Panel->activeSelf());
  ASSERT_EQ(r.h.run("wait 2"), 0);
  EXPECT_TRUE(r.z->win_Lose_Panel->activeSelf());
  EXPECT_EQ(r.z->check_Lost_Win, 2);
  ASSERT_EQ(r.h.run("wait 121"), 0);
  EXPECT_TRUE(r.z->gameOver_Canvas->activeSelf());
  EXPECT_FALSE(r.z->win_Lose_Panel->activeSelf());
}

TEST(StrikeRunEnd, AnUnfinishedChallengeChargesOnToTheNextPlanet) {
  PlanetRun r(5);
  r.planet->Strike_Planet(90);
  r.planet->Exploy_Planets();
  EXPECT_FALSE(r.z->is_GameOver);
  EXPECT_TRUE(r.z->is_Kivar_Run);
  EXPECT_TRUE(r.z->ani->triggerSet("Kivar"));
  // The meter restarts at a random force from 0 to 69, well below the 88 that destroys a planet,
  // so only the range can be checked.
  EXPECT_GE(r.z->force_Clrack, 0);
  EXPECT_LE(r.z->force_Clrack, 69);
  EXPECT_FLOAT_EQ(r.z->next_Pos.x, r.z->gameObject().transform.localPosition.x + 18.5f);
}

TEST(StrikeRunEnd, PauseStopsTimeAndIsRefusedOnceTheRunIsOver) {
  PlanetRun r;
  ASSERT_EQ(r.h.run("click Pause_Game"), 0);
  EXPECT_EQ(r.h.engine().time().timeScale, 0);
  EXPECT_TRUE(r.z->pause_Canvas->activeSelf());
  EXPECT_FALSE(r.z->ui_Canvas->activeSelf());
  // The harness goes on running frames at time scale 0, and Resume must still react to a click.
  ASSERT_EQ(r.h.run("wait 30\nclick Resume_Game"), 0);
  EXPECT_EQ(r.h.engine().time().timeScale, 1);
  EXPECT_TRUE(r.z->ui_Canvas->activeSelf());
  // Losing the window's focus pauses a run, as it pauses a fight.
  EXPECT_TRUE(r.z->call("PauseGame"));
  EXPECT_TRUE(r.z->is_Pause_Game);
  // The run has to be resumed first. Otherwise the flag would still be set from this pause, and
  // the refusal below could not be told apart.
  r.z->Resume_Game();
  BossRun b;
  EXPECT_TRUE(b.z->call("PauseGame"));
  EXPECT_TRUE(b.z->pause_Canvas->activeSelf());
  r.z->is_GameOver = true;
  r.z->Pause_Game();
  EXPECT_FALSE(r.z->is_Pause_Game);
  EXPECT_EQ(r.h.engine().time().timeScale, 1);
}

TEST(StrikeBoss, TheExchangeIsWonOrLostAtEightyEight) {
  struct Case {
    float force;
    const char* fighter;
    const char* boss;
    const char* sound;
  } cases[] = {
      {87.9f, "Lost", "Attack", "Lost"},
      {88, "Attack", "Lost_1", "Attack"},
  };
  for (const Case& c : cases) {
    // The winner attacks while the other side takes the losing trigger, so the two animators and
    // the sound have to agree on the same side of 88.
    BossRun r;
    r.z->force_Clrack = c.force;
    r.z->Check_Lost_Game();
    EXPECT_TRUE(r.z->ani->triggerSet(c.fighter)) << c.force;
    EXPECT_TRUE(r.z->z_Boss_Ani->triggerSet(c.boss)) << c.force;
    EXPECT_TRUE(r.z->set_Audio_Boss->triggerSet(c.sound)) << c.force;
  }
  struct Press {
    float force;
    const char* fighter;
    const char* boss;
    bool beam;
  } presses[] = {
      {99.9f, "Next_Normar_Attack", "Next_normar_Attack", false},
      {100, "Attack_100_Power", "Lost_100_Power", true},
  };
  for (const Press& p : presses) {
    BossRun r;
    // Clears the run-up flag, without which the press would be ignored.
    r.z->is_Attack_Planet = false;
    // The press picks only the opening move: 99.9 is still an ordinary attack and just a full 100
    // fires the beam. Check_Lost_Game settles the exchange separately.
    r.z->force_Clrack = p.force;
    r.z->On_Attack_Planets();
    EXPECT_TRUE(r.z->ani->triggerSet(p.fighter)) << p.force;
    EXPECT_TRUE(r.z->z_Boss_Ani->triggerSet(p.boss)) << p.force;
    EXPECT_EQ(r.z->set_Audio_Boss->triggerSet("Attack_100Power"), p.beam);
    EXPECT_TRUE(r.z->is_Power_Active);
  }
}

TEST(StrikeBoss, BossesComeInListOrderThenAtRandomFromTheLaterOnes) {
  BossRun r;
  r.boss->planet_Number_Destroy = 4;
  r.boss->Trans_Next_Boss_Character();
  EXPECT_EQ(r.boss->ani->controller()->path,
            "ZZ_Boss_Earn_ball/Z_Boss/ZB_Stone/ZB_Stone_Controller");
  for (int i = 0; i < 40; ++i) {
    // From 30 defeats on, the list is used up and the next boss is drawn from indices 10 to 29.
    // Forty draws make a stray index likely to show.
    r.boss->planet_Number_Destroy = 30 + i;
    r.boss->Trans_Next_Boss_Character();
    const int k = r.boss->random_Spawm_Boss;
    ASSERT_GE(k, 10);
    ASSERT_LE(k, 29);
    EXPECT_EQ(r.boss->ani->controller()->path,
              "ZZ_Boss_Earn_ball/Z_Boss/" + r.boss->load_Boss[static_cast<std::size_t>(k)]);
    // The height comes from a second list with the same index, so both lists must keep the same
    // order.
    EXPECT_FLOAT_EQ(r.boss->gameObject().transform.localPosition.y,
                    r.boss->boss_Pos_Y[static_cast<std::size_t>(k)]);
  }
}

TEST(StrikeBoss, BossChallengeFourCompletesAtTheFortiethDefeat) {
  // Level 9 is boss challenge 4, as 5 is taken off for the planet runs.
  BossRun r(9);
  r.boss->planet_Number_Destroy = 39;
  r.boss->Strike_Planet(91);
  r.boss->Exploy_Planets();
  EXPECT_TRUE(r.z->is_GameOver);
  EXPECT_EQ(r.h.store().getInt("B_CHALLENGE_4"), 40);
  EXPECT_EQ(r.boss->state_Challenge_Text->text, "40/40");
  // The boss scene opens its panel through a delayed call by name.
  ASSERT_EQ(r.h.run("wait 61"), 0);
  EXPECT_TRUE(r.z->win_Lose_Panel->activeSelf());
  // Once the panel is open, the following step is already waiting as another delayed call by name.
  EXPECT_TRUE(r.z->isInvoking("End_Ads"));
}

TEST(StrikeBoss, ALostExchangeEndsTheRunWhateverTheChallenge) {
  BossRun r(10);
  r.h.store().setInt("B_CHALLENGE_5", 2);
  r.boss->planet_Number_Destroy = 5;
  // The loss starts at the fighter, but the count, the stored best and the caption come from the
  // boss script, so this also covers the link between them.
  r.z->Set_lost_Game();
  EXPECT_EQ(r.h.store().getInt("B_CHALLENGE_5"), 5);
  EXPECT_EQ(r.boss->state_Challenge_Text->text, "5");
  EXPECT_EQ(r.z->bouns_Ball, 90);  // 15 x 3 at factor 2
  EXPECT_TRUE(r.z->win_Lose_Panel->activeSelf());
  // The audio animator is sent back to Idle.
  EXPECT_TRUE(r.z->set_Audio_Boss->triggerSet("Idle"));
}

TEST(StrikeBoss, PunchesAlternateBetweenTwoSounds) {
  BossRun r;
  auto* s = test::script<Z_Set_Audio_Boss>(r.h, "Z_Set_Audio_Boss");
  std::vector<std::string> heard;
  for (int i = 0; i < 3; ++i) {
    s->Add_Camera_Shaker_Punch();
    // The clip is copied after each punch because the next one overwrites it. The third must match
    // the first, which shows that the choice wraps round.
    heard.push_back(s->audi->clip);
  }
  EXPECT_EQ(heard, (std::vector<std::string>{s->audi_Clip[0], s->audi_Clip[1], s->audi_Clip[0]}));
  EXPECT_TRUE(s->camera_Sha->is_Camera_Shaker_Active);
  EXPECT_FLOAT_EQ(s->camera_Sha->power_Shaker, 0.3f);
}

}  // namespace
}  // namespace sky
