// What follows the boss's decisions: the dash, the teleporting blades and the two projectiles.
#include <gtest/gtest.h>

#include <cmath>

#include "boss_world.hpp"
#include "game/core/CrossScene.hpp"
#include "game/fight/shots/Ball_Skill_Controller.hpp"

namespace sky {
namespace {

using test::BossWorld;

// Each position is sampled with 300 dashes, enough to tell a third from two thirds of the draws.
// Both edges are inclusive: at x 5 the boss always goes left and at -5 always right, with no draw
// made.
TEST(BossDash, DirectionByPositionAndItsOdds) {
  struct Case {
    float x;
    int rightOf300;  // expected rights out of 300 dashes, roughly
    bool drawn;
  } cases[] = {{7, 0, false},   {5, 0, false},    {3, 200, true},  {0, 100, true},
               {-3, 100, true}, {-5, 300, false}, {-7, 300, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("x " + std::to_string(c.x));
    BossWorld w;
    int rights = 0;
    for (int i = 0; i < 300; ++i) {
      // A dash costs 20 energy, so the refill to 100 comes before each one. No frame is stepped,
      // so the velocity read below is what the call itself set.
      w.ready(100);
      w.bossObject().setPosition({c.x, -2.5f, 0});
      w.boss().Add_Dash_Skill();
      const float vx = w.bossBody().velocity.x;
      // The test stops here if the speed is wrong, because a velocity of zero would otherwise be
      // counted as a dash to the left.
      ASSERT_EQ(std::fabs(vx), 30.f);
      EXPECT_EQ(w.bossBody().velocity.y, 0);
      const bool right = vx > 0;
      rights += right;
      const int draw = w.boss().number_Blade_Attack;
      if (c.drawn) {
        // 0 < x < 5: 1 and 3 go right; -5 < x <= 0: only 1 does.
        const bool expected = c.x > 0 ? draw != 2 : draw == 1;
        EXPECT_EQ(right, expected) << "draw " << draw;
      } else {
        EXPECT_EQ(draw, -1) << "no draw at the edges";
      }
      EXPECT_TRUE(w.boss().is_Boss_Dash);
      EXPECT_EQ(w.boss().current_Power_Enegi, 80);
      EXPECT_FLOAT_EQ(w.boss().time_Wait_Attack, 0.1f);
    }
    // With odds of one in three, 300 dashes give about 100 rights with a standard deviation near
    // 8, so a margin of 30 leaves room for chance but not for other odds.
    EXPECT_NEAR(rights, c.rightOf300, 30);
  }
}

TEST(BossDash, TheClipStopsItAndEndsItAndABlowChangesNothing) {
  BossWorld w;
  w.ready(100);
  w.apart(1, 0);
  crossScene(w.engine()).current_Dame_Player = 50;
  w.boss().Add_Dash_Skill();
  const Vec2 v = w.bossBody().velocity;
  const int health = w.boss().current_Heath_Boss;
  w.boss().Add_Dame_Player_Hit_Boss(3);
  w.boss().Add_Dame_Player_Hit_Boss(7);
  EXPECT_EQ(w.bossBody().velocity, v) << "a dash slips every blow";
  EXPECT_EQ(w.boss().current_Heath_Boss, health);
  EXPECT_FALSE(w.boss().isHurt_Boss);
  // The dash clip runs 0.36 s: stopped, then over.
  w.frames(24);
  EXPECT_FALSE(w.boss().is_Boss_Dash);
  EXPECT_TRUE(w.boss().is_End_Attack);
  EXPECT_EQ(w.bossBody().velocity, (Vec2{0, 0}));
}

// The bounds lo and hi are offsets from the player's x. With the player at -13 the boss lands
// between -14.5 and -13, and with the player at 13 between 13 and 14.5; near the middle either
// side will do.
TEST(BossBlades, StoryTeleportsLandOnTheGroundBesideThePlayer) {
  struct Case {
    float playerX, playerY, lo, hi;
  } cases[] = {{0, 3, -1.5f, 1.5f}, {-13, -2.5f, -1.5f, 0}, {13, 1, 0, 1.5f}};
  for (const Case& c : cases) {
    BossWorld w;
    w.ready(200);
    w.boss().number_Blade_Attack = 3;
    w.boss().current_Number_Blade_Attack = 0;
    for (int i = 0; i < 40; ++i) {
      w.playerObject().setPosition({c.playerX, c.playerY, 0});
      // A strike costs 20, so forty of them would empty the boss long before the loop ended.
      w.boss().current_Power_Enegi = 200;
      w.boss().Add_Blade_Attack();
      const Vec3 at = w.bossObject().position();
      EXPECT_FLOAT_EQ(at.y, -2.45f) << "whatever the player's height";
      EXPECT_GE(at.x - c.playerX, c.lo);
      EXPECT_LE(at.x - c.playerX, c.hi);
    }
  }
}

// Here the height is drawn too, and near an edge the offset points back into the arena. A player
// at y -6 gets the boss between -6 and -4.5, and one at y 7 between 5.5 and 7.
TEST(BossBlades, FlyArenaTeleportsStayOnTheOpenSide) {
  struct Case {
    Vec3 player;
    float xlo, xhi, ylo, yhi;
  } cases[] = {
      {{0, 0, 0}, -1.5f, 1.5f, -1.5f, 1.5f}, {{0, -6, 0}, -1.5f, 1.5f, 0, 1.5f},
      {{0, 7, 0}, -1.5f, 1.5f, -1.5f, 0},    {{-14, 0, 0}, 0, 1.5f, -1.5f, 1.5f},
      {{14, 0, 0}, -1.5f, 0, -1.5f, 1.5f},
  };
  for (const Case& c : cases) {
    BossWorld w(1);
    w.ready(100);
    for (int i = 0; i < 40; ++i) {
      w.playerObject().setPosition(c.player);
      w.boss().number_Blade_Attack = 0;
      w.boss().Check_Blade_Attack();
      const Vec3 d = w.bossObject().position() - c.player;
      EXPECT_GE(d.x, c.xlo);
      EXPECT_LE(d.x, c.xhi);
      EXPECT_GE(d.y, c.ylo);
      EXPECT_LE(d.y, c.yhi);
    }
  }
}

// The energy runs 50, 30 after the choice and 10 after the first strike. The second strike cannot
// pay 20, so it ends the attack itself, without waiting for a further call to End_Balde_Attack.
TEST(BossBlades, ATwoStrikeSeriesRunsOutOfEnergyOnTheSecondStrike) {
  BossWorld w(1);
  Boss_Controller& b = w.boss();
  // The challenge middle row with 50 energy, until it draws a two-strike series.
  bool found = false;
  for (int i = 0; i < 800 && !found; ++i) {
    // The choice is random and spends energy, so each try starts again from the same state.
    // Calling update directly makes one decision without playing the clip.
    w.ready(50);
    w.apart(6, 3);
    b.update();
    found = w.action() == "blade 2";
  }
  ASSERT_TRUE(found);
  EXPECT_EQ(b.current_Power_Enegi, 30) << "the choice costs 20";
  b.Add_Blade_Attack();
  EXPECT_EQ(b.current_Power_Enegi, 10);
  EXPECT_FALSE(b.is_End_Attack);
  b.End_Balde_Attack();
  EXPECT_FALSE(b.is_End_Attack) << "one strike of two";
  b.Add_Blade_Attack();
  EXPECT_EQ(b.current_Power_Enegi, 10) << "the second strike finds 10 and costs nothing";
  EXPECT_TRUE(b.is_End_Attack);
  EXPECT_FLOAT_EQ(b.time_Wait_Attack, 0.1f);
}

TEST(BossBlades, TheClipPlaysEachPlannedStrikeThenEnds) {
  BossWorld w;
  Boss_Controller& b = w.boss();
  bool found = false;
  for (int i = 0; i < 800 && !found; ++i) {
    w.ready(120);
    w.apart(6, 3);
    b.update();
    found = w.action() == "blade 1";
  }
  ASSERT_TRUE(found);
  // The strike and its end come from the clip's own events here, whereas the two-strike test calls
  // them by hand.
  w.frames(40);  // the clip, and less than the shortest cool-down after it
  EXPECT_TRUE(b.is_End_Attack);
  EXPECT_EQ(b.current_Number_Blade_Attack, 0);
  // The choice and the strike cost 20 each; a strike that lands on the fighter wins 5 back.
  EXPECT_TRUE(b.current_Power_Enegi == 80 || b.current_Power_Enegi == 85) << b.current_Power_Enegi;
  EXPECT_FLOAT_EQ(w.bossObject().position().y, -2.45f);
}

// The pool holds six balls and score_Ball is the index of the next one. Seven shots use 0 to 5 and
// then 0 again, which leaves the index at 1.
TEST(BossShots, BallsComeFromThePoolInTurnAndFlyAtThePlayer) {
  BossWorld w;
  Boss_Controller& b = w.boss();
  ASSERT_EQ(b.ball_Con.size(), 6u);
  for (auto* c : b.ball_Con) {
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->boss_Player_Ball_Skill, Ball_Skill_Controller::kBossBall);
  }
  for (GameObject* ball : b.ball_Object) EXPECT_FALSE(ball->activeSelf()) << "parked hidden";
  w.apart(6, 3);
  // The scale decides which side the ball starts from, so it is fixed before the position checks.
  w.bossObject().transform.localScale = {1, 1, 1};
  b.score_Ball = 0;
  for (int shot = 0; shot < 7; ++shot) {
    const auto i = static_cast<std::size_t>(shot % 6);
    b.Add_Ball_Skill();
    GameObject& ball = *b.ball_Object[i];
    EXPECT_TRUE(ball.activeSelf());
    const Vec3 at = ball.position();
    // The boss faces left (scale +1): the ball starts up to 0.5 to its right, within 0.5 up or
    // down.
    EXPECT_GE(at.x, 3);
    EXPECT_LE(at.x, 3.5f);
    EXPECT_LE(std::fabs(at.y + 2.5f), 0.5f);
    EXPECT_EQ(b.ball_Con[i]->target_Objec, w.playerObject().position());
    EXPECT_EQ(b.ball_Con[i]->speed, 25);
  }
  EXPECT_EQ(b.score_Ball, 1) << "the seventh shot took the first ball again";

  // The large shot starts at a fixed offset of (0.3, 0.7) from the boss at (3, -2.5). Its tag ends
  // in 1 although its field says 2, while the pooled balls carry the tag ending in 2.
  b.Add_Skill_Range_2();
  GameObject& big = *b.boss_Skill_2_Object;
  EXPECT_TRUE(big.activeSelf());
  EXPECT_NEAR(big.position().x, 3.3f, 1e-5);
  EXPECT_NEAR(big.position().y, -1.8f, 1e-5);
  EXPECT_EQ(big.transform.localScale, (Vec3{4, 4, 4}));
  EXPECT_EQ(big.tag, "Boss_Skill_1");
  EXPECT_EQ(b.ball_Object[0]->tag, "Boss_Skill_2");
}

// With no player to aim at, a ball still takes its turn and is placed (its chance drawn as when
// aimed, so the rest of the fight draws the same numbers), but it stays parked and unarmed.
TEST(BossShots, WithNoPlayerToAimAtTheBallIsPlacedButNotFired) {
  BossWorld aimed, alone;
  // This clears just the boss's reference; the player object stays in the scene, so its position
  // can still be compared below.
  alone.boss().player_Object = {};
  for (BossWorld* w : {&aimed, &alone}) {
    w->apart(6, 3);
    w->bossObject().transform.localScale = {1, 1, 1};
    w->boss().score_Ball = 0;
    // Both worlds are seeded right before the shot, so any draws made during setup cannot set them
    // apart.
    w->engine().random().reseed(7);
    w->boss().Add_Ball_Skill();
  }
  const GameObject& ball = *alone.boss().ball_Object[0];
  EXPECT_FALSE(ball.activeSelf());
  EXPECT_EQ(ball.position(), aimed.boss().ball_Object[0]->position());
  EXPECT_NE(alone.boss().ball_Con[0]->target_Objec, alone.playerObject().position())
      << "never armed";
  EXPECT_EQ(aimed.boss().ball_Con[0]->target_Objec, aimed.playerObject().position());
  EXPECT_EQ(alone.boss().score_Ball, 1) << "the turn passed all the same";
  // Equal next numbers show that both shots used up the same number of draws. The range is so wide
  // that a match by luck is negligible.
  EXPECT_EQ(alone.engine().random().rangeInt(0, 1 << 30),
            aimed.engine().random().rangeInt(0, 1 << 30));
}

}  // namespace
}  // namespace sky
