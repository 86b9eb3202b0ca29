// The player's blows on the boss: the hurt-box, damage by kind, the guard, reactions, the flight
// and its wall bounces, death and the win it reports.
#include <gtest/gtest.h>

#include <cmath>

#include "boss_world.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/core/CrossScene.hpp"
#include "game/fight/boss/Boss_Collider_Check.hpp"

namespace sky {
namespace {

using test::BossWorld;

// A boss with no energy never guards, so every blow lands.
void unguarded(BossWorld& w, int health) {
  // The cheapest guard costs 5 to raise, so zero energy rules it out for all kinds of blow.
  w.ready(0);
  w.boss().current_Heath_Boss = health;
}

// Kinds 8 and 9 have no tag in this table; the tests below pass them straight to the damage
// method. A tag that names no blow, the empty one included, gives no kind.
TEST(BossHurtBox, TagsNameTheKindOfBlow) {
  const std::pair<const char*, int> kinds[] = {{"Player_Attack_Combo", 0}, {"Player_Attack", 3},
                                               {"Player_Attack_4", 4},     {"Player_Skill_1", 5},
                                               {"Player_Skill_2", 6},      {"Player_Skill_3", 7}};
  for (const auto& [tag, kind] : kinds) EXPECT_EQ(Boss_Collider_Check::kindOfTag(tag), kind) << tag;
  for (const char* other : {"Player", "Player_Collider", "Boss_Nomar_Attack", "Wall_3", ""})
    EXPECT_FALSE(Boss_Collider_Check::kindOfTag(other)) << other;
}

TEST(BossHurtBox, AShapeTouchingItHurtsTheBoss) {
  BossWorld w;
  unguarded(w, 500);
  w.boss().isBoss_begin = false;
  crossScene(w.engine()).current_Dame_Player = 40;
  const Vec3 at = w.bossObject().position();
  GameObject& fist = w.engine().create("Fist");
  fist.tag = "Player_Attack";
  fist.transform.localPosition = {at.x, at.y + 1.5f, 0};
  fist.add<Collider>(Collider::box({0.5f, 0.5f}));
  w.frames(2);
  EXPECT_EQ(w.boss().current_Heath_Boss, 460);
  EXPECT_EQ(w.gc().slider_Boss_Health->value, 460.f);
  EXPECT_TRUE(w.boss().isHurt_Boss);
}

TEST(BossDamage, HealthLostByKindAndPlayerDamage) {
  struct Case {
    int kind, d, lost;
  } cases[] = {
      {0, 1, 0}, {0, 7, 2},  {0, 10, 3}, {3, 7, 7},  {4, 7, 7},  {5, 1, 0},
      {5, 7, 3}, {6, 7, 21}, {7, 7, 28}, {8, 7, 14}, {9, 7, 42},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " D " + std::to_string(c.d));
    BossWorld w;
    unguarded(w, 1000);
    crossScene(w.engine()).current_Dame_Player = c.d;
    w.boss().Add_Dame_Player_Hit_Boss(c.kind);
    EXPECT_EQ(w.boss().current_Heath_Boss, 1000 - c.lost);
    EXPECT_FALSE(w.boss().boss_is_Death);
  }
}

TEST(BossDamage, DeathThresholdByKind) {
  struct Case {
    int kind, health, d;
    bool dies;
  } cases[] = {
      {5, 10, 10, true},                     // 5 left: a skill-1 blow kills below 6
      {5, 6, 2, true},                       // D 2 takes 1: 5 left
      {5, 16, 20, false},                    // 6 left lives
      {3, 10, 9, false},                     // 1 left lives
      {3, 10, 10, true},                     // 0 left
      {0, 4, 10, false},                     // 0.3 of 10 is 3: 1 left lives
      {0, 3, 10, true},   {8, 14, 7, true},  // the combo's blows kill at 0 or below
      {8, 15, 7, false},  {9, 42, 7, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " health " + std::to_string(c.health));
    BossWorld w;
    unguarded(w, c.health);
    crossScene(w.engine()).current_Dame_Player = c.d;
    w.boss().Add_Dame_Player_Hit_Boss(c.kind);
    EXPECT_EQ(w.boss().boss_is_Death, c.dies);
    EXPECT_EQ(w.gc().isLost_Win, c.dies) << "death holds the fight at once";
    if (c.dies) {
      EXPECT_EQ(w.boss().current_Heath_Boss, 0);
      EXPECT_EQ(w.gc().slider_Boss_Health->value, 0.f);
    }
  }
}

TEST(BossDamage, ShakesSparksAndEnergyByKind) {
  struct Case {
    int kind;
    float power, decay;  // 0: no shake
    bool playerGains;
  } cases[] = {{0, 0, 0, false},     {3, 0.15f, 4, true},  {4, 0.15f, 4, true},
               {5, 0.15f, 4, false}, {6, 0.15f, 4, false}, {7, 0.2f, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    BossWorld w;
    unguarded(w, 1000);
    crossScene(w.engine()).current_Dame_Player = 10;
    CameraShaker& shake = *w.camera().get<CameraShaker>();
    shake.is_Camera_Shaker_Active = false;
    shake.power_Shaker = 0;
    const int before = w.player().p_Current_Power_Enegi;
    w.boss().Add_Dame_Player_Hit_Boss(c.kind);
    EXPECT_FLOAT_EQ(shake.power_Shaker, c.power);
    if (c.power > 0) {
      EXPECT_FLOAT_EQ(shake.slowDow_Amorn_Shaker, c.decay);
      EXPECT_FLOAT_EQ(shake.duration_Shaker, 0.1f);
    }
    EXPECT_EQ(w.player().p_Current_Power_Enegi > before, c.playerGains);
  }
}

TEST(BossReactions, HurtAlternatesAndKnocksDependOnTheArena) {
  BossWorld w;
  crossScene(w.engine()).current_Dame_Player = 1;
  unguarded(w, 1000);
  w.boss().Add_Dame_Player_Hit_Boss(3);
  EXPECT_TRUE(w.bossAni().triggerSet("Hurt_1"));
  w.boss().Add_Dame_Player_Hit_Boss(3);
  EXPECT_TRUE(w.bossAni().triggerSet("Hurt_2"));
  EXPECT_FALSE(w.bossAni().triggerSet("Hurt_1")) << "only the newest reaction waits";

  // Story knock: away from the side the player faces.
  for (const float playerScale : {-1.f, 1.f}) {
    unguarded(w, 1000);
    w.playerObject().transform.localScale = {playerScale, 1, 1};
    w.boss().Add_Dame_Player_Hit_Boss(4);
    EXPECT_TRUE(w.bossAni().triggerSet("Fall_Hit_Dame"));
    EXPECT_EQ(w.bossBody().velocity, (Vec2{playerScale < 0 ? 15.f : -15.f, 0}));
    EXPECT_EQ(w.bossObject().transform.localScale.x, playerScale < 0 ? 1.f : -1.f);
  }
  // Knocked down, it gets up again and decides once more.
  for (int f = 0; f < 120 && w.boss().isHurt_Boss; ++f) w.frames(1);
  EXPECT_FALSE(w.boss().isHurt_Boss);
  EXPECT_TRUE(w.boss().is_End_Attack);

  BossWorld fly(1);
  unguarded(fly, 1000);
  fly.bossObject().setPosition({2, 1, 0});
  fly.playerObject().setPosition({-1, -3, 0});
  fly.boss().Add_Dame_Player_Hit_Boss(6);
  EXPECT_TRUE(fly.boss().is_Fly_Hurt);
  EXPECT_FLOAT_EQ(fly.boss().hurt_Vector_X, 3);
  EXPECT_FLOAT_EQ(fly.boss().hurt_Vector_Y, 4);
  EXPECT_NEAR(fly.bossBody().velocity.x, 15, 1e-4);
  EXPECT_NEAR(fly.bossBody().velocity.y, 20, 1e-4);
  EXPECT_TRUE(fly.boss().is_Lock_Angle);
  EXPECT_TRUE(fly.bossAni().triggerSet("Hurt_1") || fly.bossAni().triggerSet("Hurt_2"));
}

TEST(BossReactions, ABlowCutsAChargeAndItsHum) {
  BossWorld w;
  Boss_Controller& b = w.boss();
  w.untilCharging();
  ASSERT_EQ(w.action(), "charge");
  b.current_Power_Enegi = 0;  // no guard
  crossScene(w.engine()).current_Dame_Player = 1;
  b.Add_Dame_Player_Hit_Boss(3);
  EXPECT_FALSE(b.is_Kivar_Power);
  EXPECT_FALSE(b.audi_Kivar_Boss->playing());
}

// Wall_3 turns the horizontal part of the flight and Wall_2 the vertical part. The stored vector
// (3, -4) has length 5, so fly_Vector holds it divided by 5 and the velocity is 25 times that
// direction.
TEST(BossFlight, WallsBounceOneDirectionAndKeepTheOther) {
  BossWorld w(1);
  Boss_Controller& b = w.boss();
  struct Case {
    const char* wall;
    float vx, vy;  // after the bounce, from (3, -4)
  } cases[] = {{"Wall_3", -3, -4}, {"Wall_2", 3, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wall);
    // Both walls are tried in one world, so the flight is set up afresh; otherwise the second
    // bounce would start from the first one's result.
    b.is_Fly_Hurt = true;
    b.hurt_Vector_X = 3;
    b.hurt_Vector_Y = -4;
    GameObject& wall = *w.engine().findWithTag(c.wall);
    Collider& own = *w.bossObject().get<Collider>();
    // The contact is handed over directly, so the result does not depend on the boss really
    // reaching the wall.
    b.onTriggerEnter({wall, wall.tag, own, *wall.get<Collider>()});
    EXPECT_NEAR(w.bossBody().velocity.x, c.vx * 5, 1e-4);
    EXPECT_NEAR(w.bossBody().velocity.y, c.vy * 5, 1e-4);
    EXPECT_NEAR(b.fly_Vector.x, c.vx / 5, 1e-5);
    EXPECT_NEAR(b.fly_Vector.y, c.vy / 5, 1e-5);
  }
  // Not flying: a wall is just a wall.
  b.is_Fly_Hurt = false;
  w.bossBody().velocity = {1, 1};
  GameObject& wall = *w.engine().findWithTag("Wall_3");
  b.onTriggerEnter({wall, wall.tag, *w.bossObject().get<Collider>(), *wall.get<Collider>()});
  EXPECT_EQ(w.bossBody().velocity, (Vec2{1, 1}));
}

TEST(BossGuard, NeverStartsWithoutItsCostAndBreaksWithoutUpkeep) {
  struct Case {
    int kind, startCost;
  } cases[] = {{0, 5}, {3, 5}, {4, 10}, {5, 10}, {6, 10}, {7, 50}};
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind));
    BossWorld w;
    crossScene(w.engine()).current_Dame_Player = 1;
    for (int i = 0; i < 200; ++i) {
      w.ready(c.startCost - 1);
      w.boss().current_Heath_Boss = 100000;
      w.boss().Add_Dame_Player_Hit_Boss(c.kind);
      ASSERT_FALSE(w.boss().is_Boss_Defe) << "draw " << w.boss().defe_Random_Score;
    }
    // With the cost in hand a 2 raises the guard: paid, no damage.
    bool raised = false;
    for (int i = 0; i < 400 && !raised; ++i) {
      w.ready(c.startCost);
      w.boss().current_Heath_Boss = 100000;
      w.boss().Add_Dame_Player_Hit_Boss(c.kind);
      raised = w.boss().is_Boss_Defe;
      if (raised) {
        EXPECT_EQ(w.boss().defe_Random_Score, 2);
        EXPECT_EQ(w.boss().current_Power_Enegi, 0);
        EXPECT_EQ(w.boss().current_Heath_Boss, 100000);
        EXPECT_TRUE(w.bossAni().triggerSet("Defe"));
        EXPECT_TRUE(w.boss().isAttack);
        EXPECT_FALSE(w.boss().is_End_Attack);
      }
    }
    EXPECT_TRUE(raised);
  }
}

TEST(BossGuard, UpkeepPaidOrTheGuardBreaksAndTheBlowStillMisses) {
  struct Case {
    int kind, energy, after;
    bool holds;
  } cases[] = {{3, 20, 15, true},  {6, 20, 10, true}, {7, 60, 10, true},
               {7, 49, 49, false}, {6, 9, 9, false},  {0, 4, 4, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " energy " + std::to_string(c.energy));
    BossWorld w;
    w.ready(c.energy);
    w.boss().is_Boss_Defe = true;
    w.boss().current_Heath_Boss = 500;
    crossScene(w.engine()).current_Dame_Player = 100;
    w.boss().Add_Dame_Player_Hit_Boss(c.kind);
    EXPECT_EQ(w.boss().current_Heath_Boss, 500);
    EXPECT_EQ(w.boss().current_Power_Enegi, c.after);
    EXPECT_EQ(w.gc().B_power_Text->text, std::to_string(c.after) + "%");
    EXPECT_EQ(w.boss().is_Boss_Defe, c.holds);
    if (!c.holds) {
      EXPECT_FALSE(w.boss().isHurt_Boss);
      EXPECT_FLOAT_EQ(w.boss().time_Wait_Attack, 0.2f);
    }
  }
}

TEST(BossDeath, StoryFallReportsTheWinAndALateBlowPaysNothingMore) {
  BossWorld w;
  const int ballsBefore = w.store().getInt("TOTAL_BALL");
  unguarded(w, 10);
  crossScene(w.engine()).current_Dame_Player = 30;
  w.boss().Add_Dame_Player_Hit_Boss(3);
  ASSERT_TRUE(w.boss().boss_is_Death);
  EXPECT_TRUE(w.bossAni().triggerSet("Fall_Hit_Dame"));
  w.frames(30);
  EXPECT_FALSE(w.shown("Win_Lose_Panel")) << "the fall runs first";
  w.frames(60);
  EXPECT_TRUE(w.shown("Win_Lose_Panel"));
  // A shot still in flight lands: it changes nothing, and the fight is paid once.
  w.boss().Add_Dame_Player_Hit_Boss(6);
  EXPECT_TRUE(w.boss().boss_is_Death);
  EXPECT_EQ(w.boss().current_Heath_Boss, 0);
  w.frames(200);
  EXPECT_TRUE(w.shown("Level_Complete_Canvas"));
  GameController& gc = w.gc();
  EXPECT_EQ(w.store().getInt("TOTAL_BALL"), ballsBefore + gc.bouns_Ball + gc.earn_Ball);
  EXPECT_EQ(w.store().getInt("LEVELS"), 2);
}

// Nothing that reaches a dead boss may replace its fall, the only path that reports the win:
// blows of every kind (with energy enough to guard), the ends of its own clips and the beam hit.
TEST(BossDeath, NoLaterBlowOrClipEventReplacesTheFall) {
  BossWorld w;
  const int ballsBefore = w.store().getInt("TOTAL_BALL");
  unguarded(w, 10);
  crossScene(w.engine()).current_Dame_Player = 30;
  w.boss().Add_Dame_Player_Hit_Boss(3);
  ASSERT_TRUE(w.boss().boss_is_Death);
  w.frames(5);
  ASSERT_EQ(w.bossAni().stateName(), "Fall_Hit_Dame");
  for (int round = 0; round < 20; ++round) {
    for (int kind : {0, 3, 4, 5, 6, 7}) {
      w.boss().current_Power_Enegi = 500;
      w.boss().Add_Dame_Player_Hit_Boss(kind);
    }
    w.boss().End_Attack();
    w.boss().End_Dash_Boss_2();
    w.boss().Add_Hit_Tivra_Dame();
    w.boss().Check_Blade_Attack();
    w.frames(1);
    EXPECT_EQ(w.bossAni().stateName(), "Fall_Hit_Dame") << "round " << round;
  }
  EXPECT_FALSE(w.boss().is_Boss_Defe);
  EXPECT_EQ(w.boss().phase(), BossPhase::Dead);
  EXPECT_EQ(w.boss().current_Heath_Boss, 0);
  w.frames(300);
  EXPECT_TRUE(w.shown("Level_Complete_Canvas"));
  GameController& gc = w.gc();
  EXPECT_EQ(w.store().getInt("TOTAL_BALL"), ballsBefore + gc.bouns_Ball + gc.earn_Ball);
  EXPECT_EQ(w.store().getInt("LEVELS"), 2);
}

TEST(BossDeath, ChallengeBossDropsToTheBottomAndReportsTheWin) {
  BossWorld w(1);
  unguarded(w, 10);
  w.bossObject().setPosition({1, 2, 0});
  w.playerObject().setPosition({-2, 0, 0});
  crossScene(w.engine()).current_Dame_Player = 30;
  w.boss().Add_Dame_Player_Hit_Boss(7);
  ASSERT_TRUE(w.boss().boss_is_Death);
  EXPECT_TRUE(w.bossAni().triggerSet("Hit_Dame_Fall_Down"));
  EXPECT_EQ(w.bossObject().transform.localScale.x, 1);
  EXPECT_EQ(w.bossObject().eulerZ(), 0);
  w.frames(60);
  EXPECT_NEAR(w.bossObject().position().y, 2 - 10, 0.3f) << "10 units a second";
  EXPECT_FALSE(w.shown("Win_Lose_Panel"));
  w.frames(40);
  EXPECT_FLOAT_EQ(w.bossObject().position().y, -13);
  EXPECT_TRUE(w.shown("Win_Lose_Panel"));
  w.frames(130);
  EXPECT_TRUE(w.shown("Level_Complete_Canvas"));
  EXPECT_EQ(w.store().getInt("BOSS_CHANLLENGER_1"), 2);
}

TEST(BossDeath, TheSpecialCombosBlowsKillSilently) {
  BossWorld w;
  unguarded(w, 14);
  crossScene(w.engine()).current_Dame_Player = 7;
  w.boss().is_Boss_Defe = true;
  w.boss().Add_Dame_Player_Hit_Boss(8);
  EXPECT_TRUE(w.boss().boss_is_Death);
  EXPECT_FALSE(w.boss().is_Boss_Defe);
  EXPECT_FALSE(w.bossAni().triggerSet("Fall_Hit_Dame"));
  w.frames(200);
  EXPECT_FALSE(w.shown("Win_Lose_Panel")) << "the combo reports the win itself";
}

}  // namespace
}  // namespace sky
