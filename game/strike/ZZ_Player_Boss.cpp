/*
 * Fits the planet striker's game to the boss scene by overriding its animation paths, level goals,
 * attack triggers and result panel. Each exchange is acted out by up to three animators, the
 * striker's, the boss's and the sound object's, which get matching triggers. The force in
 * force_Clrack picks the attack in attackAnimation and the winner in Check_Lost_Game.
 */
#include "game/strike/ZZ_Player_Boss.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "game/strike/StrikeTables.hpp"
#include "game/strike/ZZ_Boss.hpp"
#include "game/strike/Z_Planet_Camera.hpp"

namespace sky {

const MethodTable& ZZ_Player_Boss::methodTable() {
  using Z = ZZ_Player_Boss;
  static const MethodTable table = [] {
    Methods<Z> m("ZZ_Player_Boss");
    return runOperations(m)
        .add("Check_Lost_Game", &Z::Check_Lost_Game)
        .add("Set_lost_Game", &Z::Set_lost_Game)
        .add("Add_Camera_Shaker_Big_Boom", &Z::Add_Camera_Shaker_Big_Boom)
        .build();
  }();
  return table;
}

void ZZ_Player_Boss::awake() {
  // These fields are set first so that the base awake already runs with the boss scene's values.
  next_Pos = {12.5f, -0.35f, 0};
  next_Pow_Kivar_Level = 200;
  planet_Scrips = boss_Scrips;
  Z_PlayerController::awake();
}

std::string ZZ_Player_Boss::formSetPath(int form) const {
  return strike::bossSceneSetPath(charater_Selected, form);
}

int ZZ_Player_Boss::goalAfter(int level) const {
  // Levels 1 to 3 give 400, 700 and 1200; any other level, 0 included, falls through to 90000.
  return level == 1 ? 400 : level == 2 ? 700 : level == 3 ? 1200 : 90000;
}

void ZZ_Player_Boss::arrived() {
  if (ani) ani->setTrigger("BeginAttack");
  if (z_Boss_Ani) z_Boss_Ani->setTrigger("BeginAttack");
}

void ZZ_Player_Boss::attackAnimation() {
  // The split at 100 is where grade 4 starts in kGrades: a force of 99 plays the normal exchange
  // although it is enough to win.
  if (force_Clrack < 100) {
    if (ani) ani->setTrigger("Next_Normar_Attack");
    if (z_Boss_Ani) z_Boss_Ani->setTrigger("Next_normar_Attack");
  } else {
    if (ani) ani->setTrigger("Attack_100_Power");
    if (z_Boss_Ani) z_Boss_Ani->setTrigger("Lost_100_Power");
    if (set_Audio_Boss) set_Audio_Boss->setTrigger("Attack_100Power");
  }
}

void ZZ_Player_Boss::hitLanded() {
  // No impact clip here: the sound object plays the blows.
  if (set_Audio_Boss) set_Audio_Boss->setTrigger("Idle");
}

void ZZ_Player_Boss::Check_Lost_Game() {
  // The bound is the one where grade 1 starts, so 88 wins and 87 loses. Striker and boss get
  // opposite outcomes from the same flag.
  const bool lost = force_Clrack < strike::kDestroyForce;
  if (ani) ani->setTrigger(lost ? "Lost" : "Attack");
  if (z_Boss_Ani) z_Boss_Ani->setTrigger(lost ? "Attack" : "Lost_1");
  if (set_Audio_Boss) set_Audio_Boss->setTrigger(lost ? "Lost" : "Attack");
}

void ZZ_Player_Boss::Set_lost_Game() {
  // The boss's Lost_Game asks its z_Con for the loss panel, so that request is made before the
  // shake ends here.
  if (boss_Scrips) boss_Scrips->Lost_Game();
  endShake();
  if (set_Audio_Boss) set_Audio_Boss->setTrigger("Idle");
}

void ZZ_Player_Boss::openResultPanel(int a) {
  check_Lost_Win = a;
  if (win_Lose_Panel) win_Lose_Panel->setActive(true);
  // Only 2 gives the win title; any other value reads as a run that is over.
  if (result_Title_Text) result_Title_Text->text = a == 2 ? "CHALLENGE COMPLETE!" : "RUN OVER";
  invoke("End_Ads", 2);
}

void ZZ_Player_Boss::Add_Camera_Shaker_Big_Boom() {
  shake(0.2f, 0.1f, 3);
}

void ZZ_Player_Boss::summonShake() {
  Add_Camera_Shaker_Big_Boom();
}

}  // namespace sky
