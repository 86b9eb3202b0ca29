// Energy balls: firing from the pool in turn, flying to where the boss stood, bursting on the
// other side's shapes only, and the shared hit-effect pool.
#include <gtest/gtest.h>

#include "fighter_world.hpp"
#include "game/fight/effects/Effect_Controller.hpp"
#include "game/fight/shots/Ball_2_Skill.hpp"
#include "game/fight/shots/Ball_Skill_Controller.hpp"

namespace sky {
namespace {

using test::FightWorld;
using test::readyFighter;

const Vec3 kParked{100, 100, 0};

TEST(FighterBalls, FlyToWhereTheBossStoodAndBurstThere) {
  FightWorld w;
  PlayerController& p = readyFighter(w);
  ASSERT_EQ(p.ball_Object.size(), 5u);
  for (GameObject* b : p.ball_Object) EXPECT_FALSE(b->activeSelf()) << "parked balls wait hidden";
  // Copied before the boss is moved, because the ball has to end on this spot and not where the
  // boss goes.
  const Vec3 boss = w.gc().boss_Object->position();
  p.Add_Ball_Skill();
  GameObject* ball = p.ball_Object[0];
  Ball_Skill_Controller* con = p.ball_Con[0];
  EXPECT_TRUE(ball->activeSelf());
  EXPECT_EQ(con->target_Objec, boss);
  EXPECT_EQ(con->speed, 25);
  EXPECT_EQ(p.score_Ball, 1);
  test::placeBoss(w, {-8, -2.5f, 0});  // the ball does not follow
  // After six frames the ball must still be under way, which shows that it flies and is not put
  // straight on its target.
  w.frames(6);
  EXPECT_FALSE(con->is_Exploy_Ball);
  // The frame limits make a ball that never bursts or never hides fail a check and not hang the
  // test.
  for (int i = 0; i < 60 && !con->is_Exploy_Ball; ++i) w.frames(1);
  EXPECT_EQ(ball->position(), boss);
  ASSERT_TRUE(con->is_Exploy_Ball);
  for (int i = 0; i < 30 && ball->activeSelf(); ++i) w.frames(1);
  EXPECT_FALSE(ball->activeSelf());
  EXPECT_EQ(ball->position(), kParked);
  EXPECT_FALSE(con->is_Exploy_Ball) << "ready for reuse";
}

TEST(FighterBalls, ABallAimedAtItsOwnSpotBurstsOnTheFirstFrame) {
  FightWorld w;
  PlayerController& p = readyFighter(w);
  GameObject* ball = p.ball_Object[0];
  ball->setActive(true);
  ball->setPosition({1, 1, 0});
  // Speed 25, angle 30, and a target equal to the ball's own position: with no distance to cover,
  // arrival has to be found without a direction to fly in.
  p.ball_Con[0]->Add_Para_Ball(25, 30, {1, 1, 0});
  EXPECT_FLOAT_EQ(ball->transform.localEulerZ, 30);
  w.frames(1);
  EXPECT_TRUE(p.ball_Con[0]->is_Exploy_Ball);
}

TEST(FighterBalls, ThePoolIsUsedInTurnAndASixthShotTakesOverTheFirst) {
  FightWorld w;
  PlayerController& p = readyFighter(w);
  // A far boss keeps the first ball in flight through the two frames below.
  test::placeBoss(w, {11, -2.5f, 0});
  for (int i = 0; i < 5; ++i) p.Add_Ball_Skill();
  // score_Ball is the slot of the next shot: five shots take 0 to 4 and bring it back to 0. The
  // sixth takes slot 0 although that ball is still flying.
  EXPECT_EQ(p.score_Ball, 0);
  w.frames(2);
  const Vec3 flying = p.ball_Object[0]->position();
  EXPECT_NE(flying, kParked);
  p.Add_Ball_Skill();
  EXPECT_EQ(p.score_Ball, 1);
  EXPECT_NE(p.ball_Object[0]->position(), flying) << "placed again at the fighter";
}

TEST(FighterBalls, EachSideBurstsOnlyOnTheOtherSidesShapes) {
  struct Case {
    // Side 10 bursts on boss shapes and side 5 on player shapes, but not on all tags of that side:
    // Boss_Skill_3 and Player_Attack do nothing.
    int side;
    const char* tag;
    bool bursts;
  } cases[] = {
      {10, "Player_Collider", false}, {10, "Boss_Collider", true}, {10, "Boss_Skill_2", true},
      {10, "Boss_Skill_3", false},    {5, "Player_Skill_2", true}, {5, "Player_Collider", true},
      {5, "Player_Attack_4", true},   {5, "Player_Attack", false}, {5, "Boss_Collider", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.side) + " " + c.tag);
    // A new world for each row keeps an earlier burst or shape from deciding a later result.
    FightWorld w;
    PlayerController& p = readyFighter(w);
    GameObject* ball = p.ball_Object[0];
    Ball_Skill_Controller* con = p.ball_Con[0];
    con->boss_Player_Ball_Skill = c.side;
    ball->setActive(true);
    ball->setPosition({-20, 20, 0});
    // At speed 0 the target 5 units away is never reached, so a burst can come only from touching
    // the shape.
    con->Add_Para_Ball(0, 0, {-25, 20, 0});  // standing still, far from everything
    GameObject& shape = w.engine().create("Shape");
    shape.tag = c.tag;
    shape.transform.localPosition = {-20, 20, 0};
    shape.add<Collider>(Collider::box({1, 1}));
    w.frames(3);
    EXPECT_EQ(con->is_Exploy_Ball, c.bursts);
  }
}

TEST(FighterBalls, AWallParksABallAndAStraightBallStaysParked) {
  FightWorld w;
  PlayerController& p = readyFighter(w);
  GameObject& wall = w.engine().create("Wall");
  wall.tag = "Wall";
  wall.transform.localPosition = {-20, 20, 0};
  wall.add<Collider>(Collider::box({1, 4}));

  GameObject* ball = p.ball_Object[0];
  ball->setActive(true);
  ball->setPosition({-18, 20, 0});
  // The target lies beyond the wall, at -30 against -20, so the ball meets the wall before it
  // could arrive and burst.
  p.ball_Con[0]->Add_Para_Ball(25, 0, {-30, 20, 0});
  w.frames(10);
  EXPECT_FALSE(ball->activeSelf());
  EXPECT_EQ(ball->position(), kParked);

  GameObject& straight = w.engine().create("Straight");
  straight.transform.localPosition = {-22, 20, 0};
  straight.add<Collider>(Collider::circle(0.3f));
  auto& b2 = straight.add<Ball_2_Skill>();
  b2.speed = 30;
  w.frames(10);
  EXPECT_FALSE(straight.activeSelf());
  EXPECT_EQ(straight.position(), kParked);
  // This shot is given a speed and no target, so the speed has to be cleared or it would fly on
  // out of the parking spot.
  EXPECT_EQ(b2.speed, 0);
}

TEST(FighterBalls, TheBigBlastLeavesFromBehindAtFourTimesTheSize) {
  FightWorld w;
  PlayerController& p = readyFighter(w, false, 6);
  ASSERT_NE(p.nvik_Boom_Object, nullptr);
  EXPECT_FALSE(p.nvik_Boom_Object->activeSelf());
  const Vec3 me = p.gameObject().position();  // facing the boss on its right: x scale -1
  p.Add_Nvik_Boom();
  EXPECT_TRUE(p.nvik_Boom_Object->activeSelf());
  EXPECT_EQ(p.nvik_Boom_Object->position(), (Vec3{me.x + 2, me.y + 0.5f, 0}));
  EXPECT_EQ(p.nvik_Boom_Object->transform.localScale, (Vec3{-4, 4, 4}));
  EXPECT_EQ(p.nvik_Boom_Object->tag, "Player_Skill_3");
}

TEST(HitEffects, SparksTakeTurnsOverThreeSlots) {
  FightWorld w;
  readyFighter(w);
  auto* fx = w.engine().findWithTag("Effect_Combo_Tag")->get<Effect_Controller>();
  // No frames run between the four calls, so the last one takes slot 4 back while its first spark
  // is still showing.
  const int order[] = {4, 5, 6, 4};
  for (int slot : order) {
    fx->Add_Spect_Attack_Effect({1, 2, 0}, 1, {0, 0, 45});
    GameObject* o = fx->effect_Object[static_cast<std::size_t>(slot)].get();
    EXPECT_TRUE(o->activeSelf()) << slot;
    EXPECT_EQ(o->position(), (Vec3{1, 2, 0}));
    EXPECT_FLOAT_EQ(o->transform.localEulerZ, 45);
  }
  w.frames(40);
  for (int slot : {4, 5, 6}) {
    EXPECT_FALSE(fx->effect_Object[static_cast<std::size_t>(slot)]->activeSelf())
        << "each hides at the end of its clip";
  }
}

}  // namespace
}  // namespace sky
