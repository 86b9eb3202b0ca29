// The special combo's rules piece by piece: the button's gate, the jump to the boss in both
// arenas, route A's flight legs on either side, and the combo's hit effects.
#include <gtest/gtest.h>

#include "combo_world.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/fight/effects/Effect_Controller.hpp"

namespace sky {
namespace {

using test::ComboWorld;

TEST(ComboStart, Needs250EnergyAndAReadyCombo) {
  // The cases sit on the edge of the rule: 249 is one short, 250 is just enough and leaves 0, and
  // 400 is plenty but is refused because of the cool-down.
  struct Case {
    int energy;
    bool coolingDown;
    bool starts;
  } cases[] = {{249, false, false}, {250, false, true}, {400, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.energy) + (c.coolingDown ? " cooling down" : ""));
    ComboWorld w;
    w.ready(3, 5, c.energy);
    // Must come after `ready`, which clears this flag.
    w.player().isTime_Spect_Combo = c.coolingDown;
    // The handler is called directly and no frame runs afterwards, so the checks below see what
    // the press itself does, with the trigger still waiting to be used.
    w.player().Add_Spect_Combo_Player_Boss();
    PlayerController& p = w.player();
    EXPECT_EQ(p.is_Combo_Active, c.starts);
    EXPECT_EQ(w.gc().isLost_Win, c.starts);
    EXPECT_EQ(w.shown("UI_Canvas"), !c.starts);
    EXPECT_EQ(p.p_Current_Power_Enegi, c.starts ? c.energy - 250 : c.energy);
    if (c.starts) {
      EXPECT_TRUE(p.isSkill);
      EXPECT_TRUE(p.isTime_Spect_Combo) << "the cool-down starts";
      EXPECT_EQ(p.spect_Combo_Image->fillAmount, 0);
      EXPECT_EQ(p.player_Power_Text->text, "0%");
      EXPECT_TRUE(p.ani->triggerSet("Begin_Spect_Combo"));
      EXPECT_TRUE(w.boss().isHurt_Boss) << "the boss is frozen where it stands";
      EXPECT_TRUE(w.boss().is_Lock_Angle);
      // The place where the fighter stood is kept: the boss at 3 less the gap of 5 gives -2.
      EXPECT_EQ(p.this_Player_Current_Pos, (Vec3{-2, -2.5f, 0}));
    }
  }
}

TEST(ComboStart, TheAuraDimsOnThePressAndGlowsWhenTheCoolDownIsOver) {
  ComboWorld w;
  w.ready();
  Animator& aura = *w.player().spect_Combo_Aura;
  w.frames(1);
  w.player().Add_Spect_Combo_Player_Boss();
  w.frames(1);
  EXPECT_EQ(aura.stateName(), "Idle");
  // The press held the fight, marked the combo active and hid the interface. The lines below undo
  // that by hand and leave a sliver of cool-down, so it can run out within two frames without
  // playing the combo.
  w.player().isTime_Spect_Combo = true;
  w.player().time_Skill_for_Active[4] = 0.01f;
  w.player().Time_Spect_Combo = 0.01f;
  w.gc().isLost_Win = false;
  w.player().is_Combo_Active = false;
  w.player().ui_Canvas->setActive(true);
  w.frames(2);
  EXPECT_EQ(aura.stateName(), "Level_2");
}

// Route A is played from the side nearer the arena's edge, route B from the side nearer its
// centre; the two face each other.
TEST(ComboJump, GroundSideAndRouteByTheBossesPlaceAndTheDraw) {
  // The draw picks the side and the boss's place then decides the route. Draw 1 puts the fighter
  // 1.5 to the right: 4.5 for a boss at 3, nearer the edge, so route A; but -1.5 for a boss at -3,
  // nearer the centre, so route B. Draw 2 mirrors this.
  struct Case {
    float bossX;
    int draw;
    float fighterX, fighterScale, bossScale;
    const char* route;
  } cases[] = {{3, 1, 4.5f, 1, -1, "Combo_1"},
               {3, 2, 1.5f, -1, 1, "Combo_2_1"},
               {-3, 1, -1.5f, 1, -1, "Combo_2_1"},
               {-3, 2, -4.5f, -1, 1, "Combo_1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bossX) + " draw " + std::to_string(c.draw));
    ComboWorld w;
    // With a gap of 4 the fighter starts at -1 or -7, neither of which is an expected landing
    // place, so the position check proves that the jump moved it.
    w.ready(c.bossX, 4);
    ASSERT_TRUE(w.pressAndJump(c.draw)) << w.err();
    EXPECT_FLOAT_EQ(w.playerObject().position().x, c.fighterX);
    EXPECT_FLOAT_EQ(w.playerObject().position().y, -2.5f);
    // Both figures look left at scale 1, so a fighter on the right has 1 while the boss on the
    // left has -1.
    EXPECT_EQ(w.playerObject().transform.localScale.x, c.fighterScale);
    EXPECT_EQ(w.bossObject().transform.localScale.x, c.bossScale);
    EXPECT_EQ(w.playerAni().stateName(), c.route);
    EXPECT_EQ(w.bossAni().stateName(), "Hurt_Combo");
  }
}

TEST(ComboJump, InTheSkyBothStartOnFixedMarksFacingEachOther) {
  for (float gap : {5.f, -5.f}) {  // the fighter left of the boss, then right of it
    SCOPED_TRACE(gap);
    ComboWorld w(true);
    w.ready(2, gap);
    // `ready` leaves the rotation alone, so this tilt shows that the jump itself straightens the
    // fighter.
    w.playerObject().setEulerZ(40);
    ASSERT_TRUE(w.pressAndJump()) << w.err();
    const bool left = gap > 0;
    // The marks do not depend on where the two stood, only on who was on the left. They are 1.5
    // apart, the same distance as on the ground.
    EXPECT_EQ(w.playerObject().position(), (Vec3{left ? -0.75f : 0.75f, -2.45f, 0}));
    EXPECT_EQ(w.playerObject().transform.localScale.x, left ? -1 : 1);
    EXPECT_EQ(w.playerObject().eulerZ(), 0);
    EXPECT_EQ(w.bossObject().transform.localScale.x, left ? 1 : -1);
    EXPECT_EQ(w.camera().position(), (Vec3{0, -2, -15}));
    EXPECT_EQ(w.playerAni().stateName(), "Combo_1");
    EXPECT_EQ(w.bossObject().position(), (Vec3{left ? 0.75f : -0.75f, -2.45f, 0}));
    EXPECT_EQ(w.bossObject().eulerZ(), 0);
  }
}

// The boss flies route A's legs by itself; the fighter's clips only release each leg. Here the
// fighter's clips stand still and the test releases the legs, for a start on either side.
TEST(ComboRouteA, TheBossFliesItsLegsAndPlacesTheFighterBesideTheCamera) {
  for (bool side : {false, true}) {
    SCOPED_TRACE(side);
    ComboWorld w;
    w.ready(3, 5);
    // With the animator off, triggers stay set instead of being used up by a transition, which
    // lets the loop below see what each leg asked for.
    w.playerAni().setEnabled(false);
    w.gc().isLost_Win = true;
    // The whole route is mirrored by this sign: the first leg ends at x = 8 for `true` and at -8
    // for `false`.
    const float S = side ? 1.f : -1.f;
    Boss_Controller& b = w.boss();
    // The route's number and the leg counter must be set before `Add_Combo`, as no press or jump
    // has prepared them here.
    w.player().player_Combo = 1;
    b.number_Boss_Vector_Combo = 0;
    b.Add_Combo(side);
    // The fighter waits 1.2 beyond the end of each of the first two legs, at 9.2 against 8. On the
    // third it stays where it was while the boss goes up to the corner, and the last leg drops the
    // boss straight down.
    struct Leg {
      Vec3 end;
      const char* fighterTrigger;
      float fighterX, fighterScale;
    } legs[] = {{{8 * S, -2.5f, 0}, "Combo_2", 9.2f * S, S},
                {{-8 * S, -2.5f, 0}, "Combo_3", -9.2f * S, -S},
                {{4 * S, 3.5f, 0}, "Combo_4", -9.2f * S, -S},
                {{4 * S, -2.5f, 0}, nullptr, 0, 0}};
    for (const Leg& leg : legs) {
      // The boss clears `is_Next_Combo` when it arrives, and that ends the wait. The limit of 120
      // frames keeps a boss that never arrives from hanging the test.
      for (int i = 0; i < 120 && b.is_Next_Combo; ++i) w.frames(1);
      // Legs are laid out from the camera, which may be shaking a little.
      EXPECT_NEAR(w.bossObject().position().x, leg.end.x, 0.25f);
      EXPECT_FLOAT_EQ(w.bossObject().position().y, leg.end.y);
      if (leg.fighterTrigger) {
        EXPECT_TRUE(w.playerAni().triggerSet(leg.fighterTrigger)) << leg.fighterTrigger;
        // Cleared by hand because nothing else consumes it, so a trigger seen on a later leg was
        // set by that leg.
        w.playerAni().resetTrigger(leg.fighterTrigger);
        EXPECT_NEAR(w.playerObject().position().x, leg.fighterX, 0.25f);
        EXPECT_EQ(w.playerObject().transform.localScale.x, leg.fighterScale);
      }
      // What the fighter's next blow does: the corner leg also needs the fall's leg laid out.
      if (b.number_Boss_Vector_Combo == 4) b.Add_Combo_1_Vector();
      b.is_Next_Combo = true;
    }
    EXPECT_FALSE(b.is_Get_Combo_Player_Active) << "landed: the route is over";
    EXPECT_EQ(w.player().player_Combo, 0);
    // The flags change on landing, but the animator needs a frame to turn the trigger into a
    // state.
    w.frames(1);
    EXPECT_EQ(w.bossAni().stateName(), "Fall_Down_Fly_Hit_Dame");
  }
}

TEST(ComboBoss, ABeamHitEndsTheHurtOnlyOutsideTheCombo) {
  for (bool inCombo : {false, true}) {
    SCOPED_TRACE(inCombo);
    ComboWorld w;
    w.ready();
    Boss_Controller& b = w.boss();
    // Both flags start true, so the expected result equals `inCombo`: kept during the combo,
    // cleared outside it, where the boss is also sent to Idle.
    b.isHurt_Boss = b.is_Fly_Hurt = true;
    w.player().is_Combo_Active = inCombo;
    b.Add_Hit_Tivra_Dame();
    EXPECT_EQ(b.isHurt_Boss, inCombo);
    EXPECT_EQ(b.is_Fly_Hurt, inCombo);
    EXPECT_EQ(w.bossAni().triggerSet("Idle"), !inCombo);
  }
}

TEST(ComboBoss, AfterARouteTheBossGetsUpAndFightsAgainAMomentLater) {
  ComboWorld w;
  w.ready();
  Boss_Controller& b = w.boss();
  // Each flag checked at the end starts at the opposite of its expected value, so none can pass
  // without having been changed.
  b.isHurt_Boss = b.is_Boss_Defe = b.is_Lock_Angle = b.is_Idle_Boss = b.isAttack = true;
  b.is_Run_To_Player = b.is_End_Attack = false;
  b.End_Combo_Hurt();
  EXPECT_TRUE(w.bossAni().triggerSet("Wake_Up_To_Idle"));
  // Getting up takes effect a few frames after the call, so the boss still counts as hurt at this
  // point.
  EXPECT_TRUE(b.isHurt_Boss) << "not yet";
  w.frames(4);
  EXPECT_FALSE(b.isHurt_Boss);
  EXPECT_FALSE(b.is_Boss_Defe);
  EXPECT_FALSE(b.is_Lock_Angle);
  EXPECT_FALSE(b.is_Idle_Boss);
  EXPECT_TRUE(b.is_Run_To_Player);
  EXPECT_TRUE(b.is_End_Attack);
}

TEST(ComboEffects, FlashesAlternateAndThePunchLandsOnTheGroundAhead) {
  ComboWorld w;
  auto& fx = *w.engine().findWithTag("Effect_Combo_Tag")->get<Effect_Controller>();
  // Three flashes share two slots: the first takes slot 0, the second slot 1, and the third moves
  // slot 0 from (1, 2) to (5, 6).
  fx.Add_Effect_Combo({1, 2, 0});
  fx.Add_Effect_Combo({3, 4, 0});
  fx.Add_Effect_Combo({5, 6, 0});
  EXPECT_EQ(fx.effect_Object[0]->position(), (Vec3{5, 6, 0})) << "slot 0 again on the third";
  EXPECT_EQ(fx.effect_Object[1]->position(), (Vec3{3, 4, 0}));
  EXPECT_TRUE(fx.effect_Ani[0]->triggerSet("Hit_Combo"));
  // The punch lands 0.7 ahead at a fixed height. Scale 1 looks left, so 2 - 0.7 gives 1.3, and
  // scale -1 gives 2 + 0.7 = 2.7.
  fx.Add_Punch_Effect(2, 1);
  EXPECT_EQ(fx.effect_Object[2]->position(), (Vec3{1.3f, -4.25f, 0}));
  fx.Add_Punch_Effect(2, -1);
  EXPECT_EQ(fx.effect_Object[2]->position(), (Vec3{2.7f, -4.25f, 0}));
  EXPECT_TRUE(fx.effect_Object[2]->activeSelf());
  // Unlike the punch, this effect appears exactly at the point passed in, in a slot of its own.
  fx.Add_Poldar_Sword_Effect({-1, 0.5f, 0});
  EXPECT_EQ(fx.effect_Object[3]->position(), (Vec3{-1, 0.5f, 0}));
  EXPECT_TRUE(fx.effect_Ani[3]->triggerSet("Poldar_Sword_Active"));
}

}  // namespace
}  // namespace sky
