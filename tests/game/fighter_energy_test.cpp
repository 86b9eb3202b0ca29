// Energy and transformations: charging, gains, the forms offered and what each form gives.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/ui/Widgets.hpp"
#include "fighter_world.hpp"
#include "game/core/CrossScene.hpp"
#include "game/fight/player/PlayerTables.hpp"

namespace sky {
namespace {

using test::FightWorld;
using test::readyFighter;
using test::runUntilState;
using test::state;

// Reaching the capacity does not end the charge, passing it does: 249 goes to 250, then 251, and
// the third frame sets it back to 250 and stops.
TEST(FighterCharge, RunsOneFramePastTheCapacityThenStopsOnIt) {
  FightWorld w;
  PlayerController& p = readyFighter(w);
  ASSERT_EQ(p.p_Max_Power_Enegi, 250);
  p.p_Current_Power_Enegi = 250;
  p.Start_Kivar_Power();
  EXPECT_FALSE(p.is_Player_Kivar_Power) << "refused when already full";

  p.p_Current_Power_Enegi = 249;
  ASSERT_EQ(w.run("hold Start_Kivar_Power\nwait 1\n"), 0) << w.err();
  ASSERT_TRUE(p.is_Player_Kivar_Power);
  EXPECT_TRUE(p.kivar_Power_Audi->playing()) << "the charging hum loops";
  EXPECT_EQ(p.p_Current_Power_Enegi, 250);
  w.frames(1);
  EXPECT_EQ(p.p_Current_Power_Enegi, 251);
  EXPECT_EQ(p.player_Power_Text->text, "251%");
  w.frames(1);
  EXPECT_EQ(p.p_Current_Power_Enegi, 250);
  EXPECT_FALSE(p.is_Player_Kivar_Power);
  EXPECT_FALSE(p.isSkill);
  EXPECT_FALSE(p.kivar_Power_Audi->playing());
  EXPECT_EQ(p.ani->getInteger("Run"), 1);
}

TEST(FighterCharge, ReleasingTheButtonEndsItAndPauseGainsNothing) {
  FightWorld w;
  PlayerController& p = readyFighter(w);
  p.p_Current_Power_Enegi = 0;
  // No release is sent here, so the button stays held through the paused frames that follow;
  // otherwise the check on the pause would prove nothing.
  ASSERT_EQ(w.run("hold Start_Kivar_Power\nwait 10\n"), 0);
  EXPECT_EQ(p.p_Current_Power_Enegi, 10) << "one a frame at a rate of 1.0";
  EXPECT_EQ(state(p), "Charge");
  // Ten frames still run at time scale 0, so the gain has to follow game time and not the number
  // of frames.
  w.engine().time().timeScale = 0;
  w.frames(10);
  EXPECT_EQ(p.p_Current_Power_Enegi, 10);
  w.engine().time().timeScale = 1;
  ASSERT_EQ(w.run("release Start_Kivar_Power\nwait 2\n"), 0);
  EXPECT_FALSE(p.is_Player_Kivar_Power);
  EXPECT_EQ(state(p), "Idle");
  // Read after the release and not fixed at 10, because the frames around the release may still
  // add energy.
  const int after = p.p_Current_Power_Enegi;
  w.frames(5);
  EXPECT_EQ(p.p_Current_Power_Enegi, after);
}

TEST(FighterEnergy, LandedHitsAddFiveUpToTheCapacity) {
  FightWorld w;
  PlayerController& p = readyFighter(w);
  p.p_Current_Power_Enegi = 240;
  p.Player_Incret_Enegy_Every_Attack();
  EXPECT_EQ(p.p_Current_Power_Enegi, 245);
  // 248 + 5 would be 253, so this gain is cut to 250 at once and, unlike the charge, does not show
  // a value past the capacity.
  p.p_Current_Power_Enegi = 248;
  p.Player_Incret_Enegy_Every_Attack();
  EXPECT_EQ(p.p_Current_Power_Enegi, 250);
  EXPECT_EQ(p.player_Power_Text->text, "250%");
}

// Has to run before readyFighter, which starts the fight, and the prefix has to belong to the
// character number passed there: ZUVO is 1, NUVIK 6, YORQ 7 and HUDLO 8.
void storeLevels(FightWorld& w, const char* prefix, int kiva, int level, int health, int dame) {
  w.store().setInt(std::string(prefix) + "_KIVA_LEVEL", kiva);
  w.store().setInt(std::string(prefix) + "_LEVEL", level);
  w.store().setInt(std::string(prefix) + "_HEALTH", health);
  w.store().setInt(std::string(prefix) + "_DAME", dame);
}

// Presses transform and plays the transformation through to the new form's first idle.
void transform(FightWorld& w, PlayerController& p) {
  // An ASSERT in this helper leaves the helper and not the calling test. The two waits must keep
  // this order, since New_Idle comes before Idle.
  p.Kivar_Power_Level_Up();
  ASSERT_TRUE(w.gc().isLost_Win) << "the fight holds while the fighter transforms";
  ASSERT_TRUE(runUntilState(w, p, "New_Idle", 300));
  ASSERT_TRUE(runUntilState(w, p, "Idle", 60));
}

TEST(FighterForms, EightFormsUnlockedOfferTheTopFourAndForm5HasItsNumbers) {
  FightWorld w;
  storeLevels(w, "ZUVO", 8, 10, 20, 20);
  PlayerController& p = readyFighter(w);
  ASSERT_EQ(p.start_Health, 2800);
  ASSERT_EQ(p.start_Dame_Player, 470);
  EXPECT_EQ(p.score_Level_Kivar, 4);
  p.current_Player_Health = 100;

  transform(w, p);
  EXPECT_EQ(p.kivar_Text->text, "KVX-God");
  EXPECT_EQ(p.current_Player_Health, 13800) << "the new form heals to its full health";
  EXPECT_EQ(p.slider_Player_Health->maxValue, 13800);
  EXPECT_EQ(p.slider_Player_Health->value, 13800);
  EXPECT_EQ(crossScene(w.engine()).current_Dame_Player, 2820);
  EXPECT_EQ(p.p_Max_Power_Enegi, 400);
  EXPECT_EQ(p.p_Current_Power_Enegi, 400);
  EXPECT_EQ(p.player_Power_Text->text, "400%");
  // Charging: 1 + 0.3 for the 400 capacity + 0.04 for level 10. Power: level 10 gives 15500,
  // health 13800 gives 69000 and damage 2820 gives 366600.
  EXPECT_NEAR(p.incre_Power_Enegi, 1.34f, 1e-5);
  EXPECT_EQ(p.combat_power_Value, 451100);
  EXPECT_EQ(p.ani->controller()->path, "Player_Animation/Z_Zuvo_God/W_G_Player_Controller");
  EXPECT_TRUE(p.partival_Effect->isPlaying()) << "the God form lights the aura";
  EXPECT_FALSE(w.gc().isLost_Win);
  EXPECT_FALSE(p.isSkill);
  EXPECT_FALSE(p.kivar_Object->activeSelf());

  const char* next[] = {"KVX-Blue", "KVX-ZI", "KVX-MZI"};
  for (const char* label : next) {
    ASSERT_TRUE(p.kivar_Button->interactable);
    transform(w, p);
    EXPECT_EQ(p.kivar_Text->text, label);
  }
  EXPECT_FALSE(p.kivar_Button->interactable) << "no further form in this fight";
  const std::string path = p.ani->controller()->path;
  p.Kivar_Power_Level_Up();
  EXPECT_FALSE(p.isSkill);
  EXPECT_EQ(p.ani->controller()->path, path);
}

TEST(FighterForms, FiveUnlockedStartAtOneAndTheFirstGivesForm2) {
  FightWorld w;
  storeLevels(w, "ZUVO", 5, 0, 0, 0);
  PlayerController& p = readyFighter(w);
  EXPECT_EQ(p.score_Level_Kivar, 1);
  transform(w, p);
  EXPECT_EQ(p.kivar_Text->text, "KVX-2");
  EXPECT_EQ(p.current_Player_Health, 3200) << "700 at level 0 and the form's 2500";
  EXPECT_EQ(crossScene(w.engine()).current_Dame_Player, 90) << "form 2 triples the 30 of level 0";
}

TEST(FighterForms, AFusedFighterHealsToItsFormAndTintsItsAura) {
  FightWorld w;
  storeLevels(w, "YORQ", 2, 0, 0, 0);  // stored 2: base form and form 1
  PlayerController& p = readyFighter(w, false, 7);
  ASSERT_EQ(p.current_Kiva_Level, 1);
  p.current_Player_Health = 100;
  transform(w, p);
  EXPECT_EQ(p.kivar_Text->text, "KVX-1");
  EXPECT_EQ(p.current_Player_Health, p.start_Health + 10000);

  FightWorld w8;
  storeLevels(w8, "HUDLO", 4, 0, 0, 0);
  PlayerController& h = readyFighter(w8, false, 8);
  h.score_Level_Kivar = 2;
  transform(w8, h);
  EXPECT_EQ(h.kivar_Text->text, "KVX-God");
  EXPECT_EQ(h.partival_Effect->startColor, (Color{1, 0, 0, 1}));
}

TEST(FighterForms, AFormTheFighterLacksStillRefillsTheEnergy) {
  FightWorld w;
  storeLevels(w, "NUVIK", 5, 0, 0, 0);  // four forms claimed, but Nuvik has three
  PlayerController& p = readyFighter(w, false, 6);
  // The press now asks for form 4. The counter still moves on and the animation still plays to its
  // end, so the fight is released although label, controller and health stay.
  p.score_Level_Kivar = 3;
  const std::string label = p.kivar_Text->text, path = p.ani->controller()->path;
  const int health = p.current_Player_Health, cap = p.p_Max_Power_Enegi;
  p.p_Current_Power_Enegi = 20;
  transform(w, p);
  EXPECT_EQ(p.score_Level_Kivar, 4);
  EXPECT_EQ(p.kivar_Text->text, label);
  EXPECT_EQ(p.ani->controller()->path, path);
  EXPECT_EQ(p.current_Player_Health, health);
  EXPECT_EQ(p.p_Current_Power_Enegi, cap);
  EXPECT_FALSE(w.gc().isLost_Win);
}

TEST(FighterForms, EveryFormPathAndLabelStandsInItsTable) {
  EXPECT_EQ(kivarFormAnimation(4, 6), "Player_Animation/Z_Qenra_Blue/QN_Blue_Player_Controller");
  EXPECT_EQ(kivarFormAnimation(1, 1), "Player_Animation/Z_Zuvo_SS1/W_1_Player_Controller");
  EXPECT_EQ(kivarFormAnimation(2, 7), "Player_Animation/Z_Kestal_U_1/K_U1_Player_Controller");
  EXPECT_EQ(kivarFormAnimation(9, 5),
            "Player_Animation/ZZ_Ozzo_M_Zenth/Ozzo_Master_Zenth_Player_Controller");
  EXPECT_EQ(kivarFormAnimation(10, 3),
            "Player_Animation/Z_Fusion_PolQen_3/Fusion_PolQen_3_Player_Controller");
  EXPECT_EQ(kivarFormAnimation(6, 4), "");
  EXPECT_EQ(kivarFormAnimation(13, 1), "");
  // The result is dereferenced at once, so these rows must exist. EXPECT_STREQ compares the
  // characters, where EXPECT_EQ would compare two addresses.
  EXPECT_STREQ(kivarForm(11, 3)->label, "legendary");
  EXPECT_EQ(kivarForm(12, 5)->capacity, 600);
}

}  // namespace
}  // namespace sky
