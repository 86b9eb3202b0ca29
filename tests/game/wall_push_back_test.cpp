// Wall push-back: a close blow's throw along the ground that a wall cuts short pushes the
// attacker back by what the wall held, so after a blow at the wall the two stand as far apart as
// after the same blow in open ground; both ways, for either fighter thrown.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "boss_world.hpp"
#include "fighter_world.hpp"
#include "game/core/CrossScene.hpp"
#include "game/fight/FightRules.hpp"
#include "game/fight/camera/BodyBounds.hpp"

namespace sky {
namespace {

using test::BossWorld;

TEST(WallPushBack, TheAttackerTakesWhatTheWallHeldNoMoreThanTheThrowCarried) {
  struct Frame {
    float carriedTo, keptAt, push;
  };
  struct Case {
    const char* what;
    float from, way;
    std::vector<Frame> frames;
  };
  const Case cases[] = {
      {"open ground: nothing held, nothing pushed", 0, 1, {{0.3f, 0.3f, 0}, {0.6f, 0.6f, 0}}},
      {"a wall holds the whole throw", 9, 1, {{9.3f, 9, -0.3f}, {9.3f, 9, -0.3f}}},
      {"the wall meets it part way", 8.8f, 1, {{9.1f, 9, -0.1f}, {9.3f, 9, -0.3f}}},
      {"thrown left into the other wall", -9, -1, {{-9.3f, -9, 0.3f}, {-9.3f, -9, 0.3f}}},
      // A body lying down reaches further back than standing: its wall draws it in on a frame
      // the throw did not move it, and what the throw carried before pays for that.
      {"drawn in later, out of the throw's room", 8, 1, {{8.3f, 8.3f, 0}, {8.3f, 8.1f, -0.2f}}},
      {"never more than the throw carried", 9, 1, {{9, 8.5f, 0}, {8.8f, 8.5f, -0.3f}}},
      {"put back the way it was going: no push", 9, 1, {{9.3f, 9.6f, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fight::WallPushBack push;
    EXPECT_EQ(push.step(c.from + c.way, c.from), 0) << "not started";
    push.start(c.from, c.way);
    for (const Frame& f : c.frames) EXPECT_NEAR(push.step(f.carriedTo, f.keptAt), f.push, 1e-5f);
    push.stop();
    EXPECT_EQ(push.step(c.from + c.way * 2, c.from), 0) << "stopped";
  }
}

// How far apart the two stand once the thrown one lies still: the player's last blow of its
// chain on the boss, or the boss's kick on the player, with the thrown one `wall` units from
// where the throw would take it.
struct Throw {
  float gapBefore, gapAfter, thrownMoved;
  bool inSight;
};

bool inSight(const GameObject& body) {
  const FigureBox box = figureBox(body), sight = groundSight();
  return box.left >= sight.left - 1e-3f && box.right <= sight.right + 1e-3f;
}

Throw throwBoss(float bossX, float way) {
  BossWorld w;
  w.ready(0);
  w.boss().current_Heath_Boss = 1000000;
  crossScene(w.engine()).current_Dame_Player = 1;
  w.apart(way, bossX);  // the player one unit on the side the throw comes from
  w.playerObject().transform.localScale.x = way > 0 ? -1.f : 1.f;
  w.frames(1);
  const float before = w.bossObject().position().x - w.playerObject().position().x;
  const float from = w.bossObject().position().x;
  w.boss().Add_Dame_Player_Hit_Boss(4);
  bool seen = true;
  for (int f = 0; f < 50; ++f) {
    w.frames(1);
    seen = seen && inSight(w.bossObject()) && inSight(w.playerObject());
  }
  EXPECT_EQ(w.bossAni().stateName(), "Fall_Hit_Dame");
  const float after = w.bossObject().position().x - w.playerObject().position().x;
  return {std::fabs(before), std::fabs(after), std::fabs(w.bossObject().position().x - from), seen};
}

Throw throwPlayer(float playerX, float way) {
  test::FightWorld w;
  PlayerController& p = test::readyFighter(w);
  GameObject& boss = *w.gc().boss_Object.get();
  p.gameObject().setPosition({playerX, fight::kGroundY, 0});
  boss.setPosition({playerX - way, fight::kGroundY, 0});
  boss.transform.localScale.x = way > 0 ? -1.f : 1.f;
  w.frames(1);
  const float before = boss.position().x - p.gameObject().position().x;
  const float from = p.gameObject().position().x;
  p.Add_Dame_Player_Hit_Dame(3, 1);
  bool seen = true;
  for (int f = 0; f < 50; ++f) {
    w.frames(1);
    seen = seen && inSight(boss) && inSight(p.gameObject());
  }
  const float after = boss.position().x - p.gameObject().position().x;
  return {std::fabs(before), std::fabs(after), std::fabs(p.gameObject().position().x - from), seen};
}

TEST(WallPushBack, AThrowAtTheWallEndsAsFarApartAsInOpenGround) {
  struct Side {
    const char* what;
    Throw (*play)(float, float);
    float open, wall;  // where the thrown one stands, in open ground and just short of a wall
  };
  const Side sides[] = {
      {"the boss thrown", throwBoss, 0, 8.5f},
      {"the fighter thrown", throwPlayer, 0, 10},
  };
  for (const Side& s : sides)
    for (const float way : {1.f, -1.f}) {
      SCOPED_TRACE(std::string(s.what) + (way > 0 ? " right" : " left"));
      const Throw open = s.play(way * s.open, way);
      const Throw wall = s.play(way * s.wall, way);
      EXPECT_NEAR(open.gapBefore, wall.gapBefore, 0.05f);
      // In open ground the throw carries it well away; at the wall it hardly moves...
      EXPECT_GT(open.thrownMoved, 4);
      EXPECT_LT(wall.thrownMoved, 1.5f);
      // ...and the attacker is pushed back instead, to about the distance of open ground (a body
      // still settling into its lying pose after the throw is drawn in a little further).
      EXPECT_NEAR(wall.gapAfter, open.gapAfter, 0.4f);
      EXPECT_GT(wall.gapAfter, wall.gapBefore + 3);
      EXPECT_TRUE(open.inSight && wall.inSight);
    }
}

}  // namespace
}  // namespace sky
