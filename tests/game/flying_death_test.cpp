// Killed in the fly arena while still flying from a knock-back: whatever walls the body meets on
// its way down, the fall ends on the result panel, a loss for the fighter and a win for the boss.
// The fight steps its physics at 50 Hz under 60 frames a second, so each flight is tried at all
// six offsets between the two: a body that bounces on can miss its resting place at some of them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "boss_world.hpp"
#include "fighter_world.hpp"
#include "game/fight/FightRules.hpp"

namespace sky {
namespace {

using test::FightWorld;

constexpr int kPhysicsPhases = 6;

// Where a blow throws its target: from `y` (x = 0) along `angle` degrees, the striker standing
// three units back the other way; the killing blow lands `flightFrames` later.
struct Flight {
  const char* name;
  float y;
  float angle;
  int flightFrames;
};

Vec3 strikerFor(const Flight& f) {
  const float a = f.angle * 3.14159265f / 180;
  return {-3 * std::cos(a), f.y - 3 * std::sin(a), 0};
}

std::string label(const Flight& f, int phase) {
  return std::string(f.name) + ", physics phase " + std::to_string(phase);
}

// Frames run until the result panel shows; -1 if it has not within `limit`.
int framesToPanel(FightWorld& w, int limit) {
  for (int i = 0; i <= limit; ++i) {
    if (w.shown("Win_Lose_Panel")) return i;
    w.frames(1);
  }
  return -1;
}

TEST(FlyingDeath, AFighterKilledInFlightAlwaysEndsOnTheLossPanel) {
  const Flight flights[] = {
      {"just under the ceiling, thrown up into it", 6.5f, 60, 11},
      {"just under the ceiling, thrown down", 6.3f, 240, 7},
      {"high, thrown up and back", 4.9f, 120, 11},
      {"mid-air, thrown straight up", 0.3f, 90, 7},
      {"mid-air, thrown down", 0.3f, 240, 7},
      {"mid-air, killed as the blow lands", 2.3f, 240, 0},
      {"low, thrown down", -3.7f, 240, 7},
      {"on the floor, thrown along it", fight::kFlyFloor, 0, 0},
      {"on the floor, thrown into it", fight::kFlyFloor, 270, 0},
  };
  for (const Flight& f : flights) {
    for (int phase = 0; phase < kPhysicsPhases; ++phase) {
      SCOPED_TRACE(label(f, phase));
      FightWorld w;
      PlayerController& p = test::readyFighter(w, true);
      w.frames(phase);
      p.gameObject().setPosition({0, f.y, 0});
      test::placeBoss(w, strikerFor(f));
      p.Add_Dame_Player_Hit_Dame(3, 1);
      w.frames(f.flightFrames);
      ASSERT_TRUE(p.is_Player_Fly_Hurt && !p.is_Player_Death) << "still flying, alive";
      p.Add_Dame_Player_Hit_Dame(3, 1'000'000);
      ASSERT_TRUE(p.is_Player_Death && p.is_Player_Fly_Hurt);
      // The longest fall, ceiling to floor, takes 87 frames at 10 units a second.
      EXPECT_GE(framesToPanel(w, 120), 0)
          << "no result panel; the body is at y " << p.gameObject().position().y;
      EXPECT_FALSE(w.gc().is_Win_or_Lose_Game) << "a loss";
      EXPECT_FLOAT_EQ(p.gameObject().position().y, fight::kFlyFloor);
    }
  }
}

// The dead stop bouncing; the living still turn back from the floor and the ceiling at full speed.
TEST(FlyingDeath, ALivingFighterStillBouncesOffTheFloorAndTheCeiling) {
  const Flight flights[] = {{"up into the ceiling", 5.5f, 80, 0},
                            {"down onto the floor", -5.5f, 260, 0}};
  for (const Flight& f : flights) {
    SCOPED_TRACE(f.name);
    FightWorld w;
    PlayerController& p = test::readyFighter(w, true);
    p.gameObject().setPosition({0, f.y, 0});
    test::placeBoss(w, strikerFor(f));
    p.Add_Dame_Player_Hit_Dame(3, 1);
    ASSERT_TRUE(p.is_Player_Fly_Hurt);
    const Vec2 before = p.rb->velocity;
    bool turned = false;
    for (int i = 0; i < 30 && !turned && p.is_Player_Fly_Hurt; ++i) {
      w.frames(1);
      turned = p.rb->velocity.y * before.y < 0;
    }
    ASSERT_TRUE(turned);
    EXPECT_FLOAT_EQ(p.rb->velocity.x, before.x);
    EXPECT_FLOAT_EQ(p.rb->velocity.y, -before.y);
  }
}

TEST(FlyingDeath, ABossKilledInFlightAlwaysEndsOnTheWinPanel) {
  const Flight flights[] = {
      {"just under the ceiling, thrown up into it", 6.5f, 60, 11},
      {"high, thrown down", 4.3f, 240, 7},
      {"mid-air, thrown straight up", 0.3f, 90, 7},
      {"mid-air, killed as the blow lands", 2.3f, 240, 0},
      {"low, thrown down", -3.7f, 270, 7},
      {"on the floor, thrown along it", fight::kFlyFloor, 0, 0},
  };
  for (const Flight& f : flights) {
    for (int phase = 0; phase < kPhysicsPhases; ++phase) {
      SCOPED_TRACE(label(f, phase));
      test::BossWorld w(1);
      Boss_Controller& b = w.boss();
      w.frames(phase);
      w.ready(0);  // no energy, so no guard
      w.bossObject().setPosition({0, f.y, 0});
      w.playerObject().setPosition(strikerFor(f));
      crossScene(w.engine()).current_Dame_Player = 1;
      b.Add_Dame_Player_Hit_Boss(4);
      w.frames(f.flightFrames);
      ASSERT_TRUE(b.is_Fly_Hurt && !b.boss_is_Death) << "still flying, alive";
      b.current_Heath_Boss = 1;
      b.Add_Dame_Player_Hit_Boss(4);
      ASSERT_TRUE(b.boss_is_Death);
      // The longest drop, ceiling to the arena's bottom, takes 125 frames.
      EXPECT_GE(framesToPanel(w, 160), 0)
          << "no result panel; the boss is at y " << w.bossObject().position().y;
      EXPECT_TRUE(w.gc().is_Win_or_Lose_Game) << "a win";
    }
  }
}

}  // namespace
}  // namespace sky
