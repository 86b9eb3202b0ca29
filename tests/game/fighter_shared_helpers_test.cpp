// The fight helpers both sides use: the pool of shots taken in turn, the wall bounce of a
// knock-back flight and the hit spark.
#include <gtest/gtest.h>

#include "engine/core/Random.hpp"
#include "fighter_world.hpp"
#include "game/fight/FightRules.hpp"
#include "game/fight/effects/Effect_Controller.hpp"
#include "game/fight/effects/HitSpark.hpp"
#include "game/fight/shots/Ball_Skill_Controller.hpp"
#include "game/fight/shots/ProjectilePool.hpp"

namespace sky {
namespace {

using test::FightWorld;

TEST(ProjectilePool, BuildsParkedHiddenShotsAndTakesThemInTurnFromAnyStartingIndex) {
  FightWorld w;
  test::readyFighter(w);
  std::vector<GameObject*> objects{nullptr};  // a stale entry: build starts afresh
  std::vector<Ball_Skill_Controller*> controllers;
  int next = 7;  // out of range, as a stale index would be
  // The pool works on the caller's own lists and index, as the sizes and next read below show, so
  // all three must outlive it.
  ProjectilePool pool(objects, controllers, next);
  pool.build(w.engine(), "Ball", 3);
  ASSERT_EQ(objects.size(), 3u);
  ASSERT_EQ(controllers.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_FALSE(objects[i]->activeSelf());
    EXPECT_EQ(objects[i]->position(), fight::kParking);
    EXPECT_EQ(controllers[i], objects[i]->get<Ball_Skill_Controller>());
  }
  // Worked order: the stale 7 starts over at 0, then 1, 2 and round to 0 again.
  const std::size_t expected[] = {0, 1, 2, 0};
  for (std::size_t want : expected) {
    const Shot s = pool.take();
    EXPECT_EQ(s.object, objects[want]);
    EXPECT_EQ(s.controller, controllers[want]);
  }
  EXPECT_EQ(next, 1);
}

TEST(ProjectilePool, AnEmptyPoolGivesNoShotAndLaunchingNothingIsHarmless) {
  FightWorld w;
  test::readyFighter(w);
  std::vector<GameObject*> objects;
  std::vector<Ball_Skill_Controller*> controllers;
  int next = 0;
  ProjectilePool pool(objects, controllers, next);
  pool.build(w.engine(), "", 4);
  EXPECT_TRUE(pool.empty());
  pool.build(w.engine(), "No_Such_Shot", 4);
  EXPECT_TRUE(pool.empty());
  // With no shots there is no slot to wrap to, so take has to answer with a null object and launch
  // has to accept it, leaving the index at 0.
  const Shot s = pool.take();
  EXPECT_EQ(s.object, nullptr);
  launch(s, 25, 0, {1, 1, 0});
  EXPECT_EQ(next, 0);
}

TEST(ProjectilePool, AShotIsPlacedAheadOfTheShooterFacingItsWayAndFliesWhenLaunched) {
  FightWorld w;
  test::readyFighter(w);
  std::vector<GameObject*> objects;
  std::vector<Ball_Skill_Controller*> controllers;
  int next = 0;
  ProjectilePool pool(objects, controllers, next);
  // Two shots for two rounds: with one, the second round would be handed the shot already launched
  // and the check that placing does not fire would fail.
  pool.build(w.engine(), "Ball", 2);
  for (bool right : {true, false}) {
    SCOPED_TRACE(right ? "facing right" : "facing left");
    const Shot s = pool.take();
    const Vec3 from{2, 1, 0};
    placeAhead(w.engine().random(), *s.object, from, right);
    const Vec3 at = s.object->position();
    // The sign is turned for a left-facing shooter, so ahead is positive both ways. The offset is
    // random, hence ranges: 0 to 0.5 ahead and up to 0.5 above or below.
    const float ahead = right ? at.x - from.x : from.x - at.x;
    EXPECT_GE(ahead, 0);
    EXPECT_LE(ahead, 0.5f);
    EXPECT_LE(std::fabs(at.y - from.y), 0.5f);
    EXPECT_EQ(s.object->transform.localScale.x, right ? 1 : -1);
    EXPECT_FALSE(s.object->activeSelf()) << "placing does not fire";
    launch(s, 25, 40, {-5, 3, 0});
    EXPECT_TRUE(s.object->activeSelf());
    EXPECT_EQ(s.controller->target_Objec, (Vec3{-5, 3, 0}));
    EXPECT_EQ(s.controller->speed, 25);
    EXPECT_FLOAT_EQ(s.object->transform.localEulerZ, 40);
  }
}

TEST(WallBounce, SideWallsTurnXFloorAndCeilingTurnYAnythingElseNothing) {
  struct Case {
    const char* tag;
    bool bounces;
    float x, y;
  };
  // Each row starts from x 3, y 4 and gives the expected result: Wall_3 turns x to -3, Wall_2
  // turns y to -4, and the other tags leave both.
  const Case cases[] = {
      {"Wall_3", true, -3, 4},        {"Wall_2", true, 3, -4},
      {"Wall", false, 3, 4},  // the shots' wall does not turn a flying fighter
      {"Boss_Collider", false, 3, 4}, {"", false, 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    float x = 3, y = 4;
    EXPECT_EQ(fight::bounceOffWall(c.tag, x, y), c.bounces);
    EXPECT_EQ(x, c.x);
    EXPECT_EQ(y, c.y);
  }
}

TEST(HitSpark, ShowsTheSparkJustUpAndRightOfTheBlowAndTakesTheSparkSlotsInTurn) {
  FightWorld w;
  test::readyFighter(w);
  auto* fx = w.engine().findWithTag("Effect_Combo_Tag")->get<Effect_Controller>();
  ASSERT_NE(fx, nullptr);
  const Vec3 at{-3, 1, 0};
  for (int i = 0; i < 4; ++i) {
    // Read before the call, because the call moves the counter on. A counter of 5 gives 4 + 5 % 3
    // = slot 6.
    const int slot = 4 + (fx->score_Animation_Attack % 3);
    showHitSpark(fx, w.engine().random(), at, 1 + i % 3);
    GameObject* o = fx->effect_Object[static_cast<std::size_t>(slot)].get();
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->activeSelf());
    const Vec3 p = o->position();
    // The spark is shifted by a random 0.1 to 0.2 on both axes; the 1e-6 allows for float rounding
    // when the blow's position is taken off again.
    EXPECT_GE(p.x - at.x, 0.1f - 1e-6f);
    EXPECT_LE(p.x - at.x, 0.2f + 1e-6f);
    EXPECT_GE(p.y - at.y, 0.1f - 1e-6f);
    EXPECT_LE(p.y - at.y, 0.2f + 1e-6f);
    EXPECT_GE(o->transform.localEulerZ, 0);
    EXPECT_LE(o->transform.localEulerZ, 179);
  }
}

TEST(HitSpark, WithoutAnEffectPoolNothingIsDrawnAndNoChanceIsSpent) {
  FightWorld w;
  test::readyFighter(w);
  Random& r = w.engine().random();
  // The copy has the same state, so the next numbers agree as long as the null call drew nothing.
  // The wide range makes a chance match unlikely.
  Random copy = r;
  showHitSpark(nullptr, r, {0, 0, 0}, 1);
  EXPECT_EQ(r.rangeInt(0, 1 << 30), copy.rangeInt(0, 1 << 30));
}

}  // namespace
}  // namespace sky
