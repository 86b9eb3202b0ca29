// Taking hits: the hurt-box's hit kinds, the guard's price, reactions by arena, the wall bounce,
// and death in both arenas.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.hpp"
#include "engine/render/Look.hpp"
#include "engine/ui/Widgets.hpp"
#include "fighter_world.hpp"
#include "game/core/CrossScene.hpp"
#include "game/fight/effects/Effect_Controller.hpp"

namespace sky {
namespace {

using test::blow;
using test::FightWorld;
using test::readyFighter;
using test::runUntilState;
using test::state;

TEST(FighterHurtBox, EachBossShapeIsAKindWithItsShareOfTheBossDamage) {
  struct Case {
    const char* tag;
    int lost;
    const char* reaction;
  } cases[] = {
      {"Boss_Nomar_Attack", 10, "Hurt_1"}, {"Boss_Attack_4", 10, "Fall"},
      {"Boss_Skill_1", 40, "Fall"},        {"Boss_Skill_2", 10, "Hurt_1"},
      {"Boss_Skill_3", 60, "Fall"},        {"Player_Attack", 0, "Idle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    FightWorld w;
    PlayerController& p = readyFighter(w);
    crossScene(w.engine()).boss_Dame = 10;
    const int before = p.current_Player_Health;
    blow(w, c.tag);
    EXPECT_EQ(before - p.current_Player_Health, c.lost);
    EXPECT_EQ(p.slider_Player_Health->value, static_cast<float>(p.current_Player_Health));
    EXPECT_EQ(state(p), c.reaction);
    if (c.lost > 0) {
      EXPECT_GT(p.gameObject().get<Look>()->flash, 0) << "the fighter flashes";
    }
  }
}

TEST(FighterHurtBox, TwoNormalBlowsAlternateTheHurtClipsAndTheFighterRecovers) {
  FightWorld w;
  PlayerController& p = readyFighter(w);
  crossScene(w.engine()).boss_Dame = 5;
  blow(w, "Boss_Nomar_Attack");
  EXPECT_EQ(state(p), "Hurt_1");
  EXPECT_TRUE(p.is_Player_Hurt_Nomar_Attack);
  blow(w, "Boss_Nomar_Attack");
  EXPECT_EQ(state(p), "Hurt_2");
  ASSERT_TRUE(runUntilState(w, p, "Idle", 60));
  EXPECT_FALSE(p.is_Player_Hurt);
  p.Attack_Combo_Player();
  EXPECT_TRUE(p.isAttack_Combo) << "free again";
}

// The price depends on the kind: 5 for kinds 2, 3 and 5, 10 for kind 4 and 50 for kind 6. A guard
// that cannot pay breaks without spending anything: kind 4 takes 10 down to 0, but against 9 it
// leaves 9 and drops the guard.
TEST(FighterGuard, PaysEnergyPerBlockedHitAndBreaksWhenShort) {
  struct Case {
    int kind, energy;
    int energyAfter;
    bool guardHolds;
  } cases[] = {
      {2, 5, 0, true},  {2, 4, 4, false}, {3, 20, 15, true}, {4, 10, 0, true},
      {4, 9, 9, false}, {5, 5, 0, true},  {6, 50, 0, true},  {6, 40, 40, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " energy " + std::to_string(c.energy));
    FightWorld w;
    PlayerController& p = readyFighter(w);
    ASSERT_EQ(w.run("hold Start_Defen_Player\nwait 2\n"), 0) << w.err();
    ASSERT_TRUE(p.is_Player_Defe);
    EXPECT_EQ(state(p), "Guard");
    // Energy is lowered only once the guard is up. Raising it takes at least 10, so cases starting
    // with 4 or 5 could never guard otherwise.
    p.p_Current_Power_Enegi = c.energy;
    const int health = p.current_Player_Health;
    p.Add_Dame_Player_Hit_Dame(c.kind, 100);
    // This holds for the breaking blow too: the hit that ends the guard still costs no health.
    EXPECT_EQ(p.current_Player_Health, health) << "a guarded hit does no damage";
    EXPECT_EQ(p.p_Current_Power_Enegi, c.energyAfter);
    EXPECT_EQ(p.is_Player_Defe, c.guardHolds);
    EXPECT_EQ(p.player_Power_Text->text, std::to_string(c.energyAfter) + "%");
    // Releasing the button ends the guard; the idle clip then frees the fighter.
    ASSERT_EQ(w.run("release Start_Defen_Player\nwait 3\n"), 0);
    EXPECT_FALSE(p.is_Player_Defe);
    EXPECT_FALSE(p.is_Player_Hurt);
    EXPECT_EQ(state(p), "Idle");
  }
}

TEST(FighterGuard, NeedsMoreThanNineEnergyAndShowsAGuardSpark) {
  FightWorld w;
  PlayerController& p = readyFighter(w);
  p.p_Current_Power_Enegi = 9;
  p.Start_Defen_Player();
  EXPECT_FALSE(p.is_Player_Defe);
  p.p_Current_Power_Enegi = 10;
  p.Start_Defen_Player();
  ASSERT_TRUE(p.is_Player_Defe);
  auto* fx = w.engine().findWithTag("Effect_Combo_Tag")->get<Effect_Controller>();
  // The guard went up with 10 energy, and each of the two blows costs 5. The second is therefore
  // still paid for, and its missing spark comes from its kind and not from a broken guard.
  p.Add_Dame_Player_Hit_Dame(3, 50);
  EXPECT_TRUE(fx->effect_Object[4]->activeSelf());
  p.Add_Dame_Player_Hit_Dame(5, 50);
  EXPECT_FALSE(fx->effect_Object[5]->activeSelf()) << "kind 5 shows no spark";
}

// Damage and reaction are separate: the blow takes its 30 health while the skill clip plays on to
// its end.
TEST(FighterHits, AKindFiveBlowMidSkillTakesHealthButPlaysNoReaction) {
  FightWorld w;
  PlayerController& p = readyFighter(w);
  p.Skill_1();
  ASSERT_TRUE(runUntilState(w, p, "Skill_1", 3));
  const int health = p.current_Player_Health;
  p.Add_Dame_Player_Hit_Dame(5, 30);
  w.frames(1);
  EXPECT_EQ(p.current_Player_Health, health - 30);
  EXPECT_EQ(state(p), "Skill_1");
  ASSERT_TRUE(runUntilState(w, p, "Idle", 60));
  w.frames(1);
  EXPECT_FALSE(p.is_Player_Hurt) << "cleared when the skill hands back to idle";
}

TEST(FighterHits, AHitDuringChargingBreaksTheChargeAndItsSound) {
  FightWorld w;
  PlayerController& p = readyFighter(w);
  p.p_Current_Power_Enegi = 0;
  p.Start_Kivar_Power();
  w.frames(5);
  ASSERT_TRUE(p.kivar_Power_Audi->playing());
  p.Add_Dame_Player_Hit_Dame(2, 10);
  // The charge and its looping sound must stop inside the call that lands the blow; the hurt clip
  // appears a frame later.
  EXPECT_FALSE(p.is_Player_Kivar_Power);
  EXPECT_FALSE(p.kivar_Power_Audi->playing());
  w.frames(1);
  EXPECT_EQ(state(p), "Hurt_1");
}

// The blow is of the heaviest kind, with 500 damage. The velocity is compared as well, because a
// knock-down would replace the dash's speed with its own.
TEST(FighterHits, ADashSlipsThroughEveryBlow) {
  FightWorld w;
  PlayerController& p = readyFighter(w);
  p.Dash_Player();
  ASSERT_TRUE(p.isDash_Active);
  const int health = p.current_Player_Health;
  const Vec2 v = p.rb->velocity;
  p.Add_Dame_Player_Hit_Dame(6, 500);
  EXPECT_EQ(p.current_Player_Health, health);
  EXPECT_FALSE(p.is_Player_Hurt);
  EXPECT_EQ(p.rb->velocity, v);
}

// The throw follows the boss's scale and not the positions: -1 sends the fighter right at 15, and
// 1 sends it left. The fighter is turned to face against its flight, and the sliding must have
// stopped by the time it gets up.
TEST(FighterHits, AGroundKnockDownThrowsAlongTheBossesFacingAndGetsUp) {
  for (float bossScale : {-1.f, 1.f}) {
    SCOPED_TRACE(bossScale);
    FightWorld w;
    PlayerController& p = readyFighter(w);
    w.gc().boss_Object->transform.localScale.x = bossScale;
    p.Add_Dame_Player_Hit_Dame(3, 10);
    EXPECT_FLOAT_EQ(p.rb->velocity.x, bossScale < 0 ? 15.f : -15.f);
    EXPECT_EQ(p.gameObject().transform.localScale.x, bossScale < 0 ? 1 : -1);
    ASSERT_TRUE(runUntilState(w, p, "Wake_Up", 120));
    EXPECT_FLOAT_EQ(p.rb->velocity.x, 0);
    ASSERT_TRUE(runUntilState(w, p, "Idle", 60));
    EXPECT_FALSE(p.is_Player_Hurt);
  }
}

TEST(FighterHits, AFlyKnockBackBouncesOffASideWallAtFullSpeed) {
  FightWorld w;
  PlayerController& p = readyFighter(w, true);
  // From x 12 the wall at 15.5 is 3.5 units away. At 25 units a second that takes about nine
  // frames, well within the 20 the loop allows.
  p.gameObject().setPosition({12, 0.5f, 0});
  test::placeBoss(w, {9, 0, 0});
  w.frames(1);
  p.Add_Dame_Player_Hit_Dame(4, 10);
  ASSERT_TRUE(p.is_Player_Fly_Hurt);
  EXPECT_GT(p.rb->velocity.x, 0);
  const float vy = p.rb->velocity.y;
  bool bounced = false;
  for (int i = 0; i < 20 && !bounced; ++i) {
    w.frames(1);
    bounced = p.rb->velocity.x < 0;
  }
  ASSERT_TRUE(bounced);
  // The length of the whole vector is checked, so a bounce that lost speed would fail even though
  // its direction had turned.
  EXPECT_NEAR(std::hypot(p.rb->velocity.x, p.rb->velocity.y), 25, 1e-3);
  EXPECT_FLOAT_EQ(p.rb->velocity.y, vy) << "only the side's direction turns";
}

// Sinking from 3.2 to the floor at -6.8 covers 10 units, which takes 60 frames at 10 units a
// second. After 30 frames the fighter is halfway, at -1.8, with no panel yet; after 75 it has
// landed and the panel shows.
TEST(FighterDeath, InTheSkyItSinksToTheFloorBeforeTheLossShows) {
  FightWorld w;
  PlayerController& p = readyFighter(w, true);
  p.gameObject().setPosition({0, 3.2f, 0});
  test::placeBoss(w, {-4, 0, 0});
  w.frames(1);
  p.Add_Dame_Player_Hit_Dame(2, 1'000'000);
  EXPECT_TRUE(p.is_Player_Death);
  // The damage is far beyond any health left, so this also shows that health stops at 0 and does
  // not go negative.
  EXPECT_EQ(p.current_Player_Health, 0);
  EXPECT_EQ(p.slider_Player_Health->value, 0);
  EXPECT_TRUE(w.gc().isLost_Win);
  EXPECT_FLOAT_EQ(p.gameObject().transform.localEulerZ, -80);
  EXPECT_EQ(p.gameObject().transform.localScale.x, 1);
  w.frames(30);  // half a second at 10 units a second
  EXPECT_NEAR(p.gameObject().position().y, 3.2f - 5, 0.05f);
  EXPECT_FALSE(w.shown("Win_Lose_Panel"));
  w.frames(45);
  EXPECT_FLOAT_EQ(p.gameObject().position().y, -6.8f);
  EXPECT_TRUE(w.shown("Win_Lose_Panel"));
  p.Add_Dame_Player_Hit_Dame(2, 10);
  EXPECT_EQ(p.current_Player_Health, 0) << "nothing lands on the fallen";
}

// Death is set at once, but the panel waits for the fall clip to play. A living fighter would go
// on to get up, while the dead one stays in its lying state.
TEST(FighterDeath, OnTheGroundTheKnockDownClipReportsTheLoss) {
  FightWorld w;
  PlayerController& p = readyFighter(w);
  p.Add_Dame_Player_Hit_Dame(6, 1'000'000);
  EXPECT_TRUE(p.is_Player_Death);
  ASSERT_TRUE(runUntilState(w, p, "Fall", 3));
  EXPECT_FALSE(w.shown("Win_Lose_Panel"));
  w.frames(60);
  EXPECT_TRUE(w.shown("Win_Lose_Panel"));
  EXPECT_EQ(state(p), "Lie");
}

}  // namespace
}  // namespace sky
