// The fighter's side of the special combo: the button, the jump to the boss, the blows of the
// three routes as the combo clips call them, and the hand-back after a cinematic.
//
// Ground arena: route A ("Combo_1") knocks the boss along paths it flies itself (Boss_Controller)
// and ends without a cinematic; route B ("Combo_2_1") throws it and ends in the energy-sphere
// cinematic. Sky arena: one route whose ending the boss draws (moon, beam or blast, earth break).
#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/physics/Physics.hpp"
#include "game/fight/FightRules.hpp"
#include "game/fight/boss/Boss_Controller.hpp"
#include "game/fight/combo/Combo_Scenes_Controll.hpp"
#include "game/fight/effects/Effect_Controller.hpp"
#include "game/fight/match/GameController.hpp"
#include "game/fight/player/PlayerController.hpp"
#include "game/fight/player/PlayerTables.hpp"

namespace sky {

namespace {
constexpr int kComboCost = 250;
using fight::inFlyArena;
using fight::inGroundArena;
using fight::kParking;
// The jump lands the fighter this far from the boss; the sky route starts from fixed marks.
constexpr float kBeside = 1.5f;
constexpr float kSkyMarkX = 0.75f, kSkyMarkY = fight::kFlyComboMarkY;
constexpr Vec3 kSkyCamera = fight::kFlyComboCamera;
constexpr float kCameraBack = 15;
// Route B's fighter waits at one side of the arena for its cinematic.
constexpr float kThrowWaitX = 6;
constexpr float kWinDelay = 1;
// The sky route's endings by the boss's draw, and the cinematic each plays.
constexpr int kMoon = 1, kBeam = 2, kBlast = 3, kEarthBreak = 4, kSphere = 5;
}  // namespace

void PlayerController::Add_Spect_Combo_Player_Boss() {
  // Without a boss there is nobody to jump to, and the combo would hold the fight for good.
  if (!mayStartCooled(CoolDown::SpectCombo, kComboCost) || !boss_Object) return;
  p_Current_Power_Enegi -= kComboCost;
  showEnergy();
  setVelocity({});
  isSkill = true;
  startCoolDown(CoolDown::SpectCombo);
  if (spect_Combo_Aura) spect_Combo_Aura->setTrigger("Idle");
  is_Combo_Active = true;
  if (gameControll) gameControll->isLost_Win = true;
  // A stale action trigger (an "Idle" above all) must not cut into the combo's clips.
  clearActionTriggers();
  if (ani) ani->setTrigger("Begin_Spect_Combo");
  if (ui_Canvas) ui_Canvas->setActive(false);
  if (boss_Comtroll) boss_Comtroll->Add_Begin_Boss_Spect_Combo();
  this_Player_Current_Pos = gameObject().position();
}

void PlayerController::startSpectCombo() {
  if (!is_Combo_Active) return;  // the teleport clip played for something else
  if (!boss_Object || (!inGroundArena(engine()) && !inFlyArena(engine()))) {
    // Nothing to play the combo on: give the fight back at once rather than hold it.
    EndCombo();
    return;
  }
  Transform& me = gameObject().transform;
  Transform& boss = boss_Object->transform;
  const Vec3 b = boss_Object->position();
  if (inGroundArena(engine())) {
    const int a = engine().random().rangeInt(1, 2);
    const float y = gameObject().position().y;
    if (a == 1) {
      gameObject().setPosition({b.x + kBeside, y, 0});
      me.localScale = {1, 1, 1};
      boss.localScale = {-1, 1, 1};
    } else {
      gameObject().setPosition({b.x - kBeside, y, 0});
      me.localScale = {-1, 1, 1};
      boss.localScale = {1, 1, 1};
    }
    // Route A from the side nearer the arena's edge, route B from the side nearer its centre.
    const bool edgeSide = (b.x >= 0) == (a == 1);
    if (ani) ani->setTrigger(edgeSide ? "Combo_1" : "Combo_2_1");
    if (b.x >= 0 && partival_Effect) partival_Effect->gameObject().transform.localScale = {1, 1, 1};
  } else {
    const bool leftOfBoss = gameObject().position().x <= b.x;
    gameObject().setPosition({leftOfBoss ? -kSkyMarkX : kSkyMarkX, kSkyMarkY, 0});
    me.localScale = {leftOfBoss ? -1.f : 1.f, 1, 1};
    if (partival_Effect) partival_Effect->gameObject().transform.localScale = {1, 1, 1};
    boss_Object->setPosition({leftOfBoss ? kSkyMarkX : -kSkyMarkX, kSkyMarkY, 0});
    boss.localScale = {leftOfBoss ? 1.f : -1.f, 1, 1};
    gameObject().setEulerZ(0);
    boss_Object->setEulerZ(0);
    if (ani) ani->setTrigger("Combo_1");
    if (main_Cam_object) main_Cam_object->setPosition(kSkyCamera);
  }
  if (boss_Ani) boss_Ani->setTrigger("Hurt_Combo");
}

namespace {
// A combo flash ahead of the fighter: `o` from the wired offsets, its y added or taken away.
void flashAt(Effect_Controller* fx, const GameObject& fighter, const std::vector<Vec3>& offsets,
             std::size_t i, float ySign) {
  if (!fx || i >= offsets.size()) return;
  const Vec3 o = offsets[i];
  const Vec3 p = fighter.position();
  const float x = fighter.transform.localScale.x < 0 ? p.x - o.x : p.x + o.x;
  fx->Add_Effect_Combo({x, p.y + ySign * o.y, 0});
}
}  // namespace

// ---- route A and the sky route's first blow

void PlayerController::Add_Combo_1_Animation() {
  Boss_Controller* target = boss_Comtroll.get();
  if (!target) return;
  Boss_Controller& boss = *target;
  boss.isHurt_Boss = true;
  boss.Add_Dame_Player_Hit_Boss(8);
  if (inFlyArena(engine())) {
    player_Combo = 3;
    playClip(PlayerClip::Punch);
    flashAt(effect_Combo_Control.get(), gameObject(), pos_Effect_Combo_1, 0, -1);
    boss.Add_Combo_3_Step_1();
    if (boss_Ani) boss_Ani->setTrigger("Hit_Dame_Fly_Line");
    return;
  }
  playClip(PlayerClip::Punch);
  if (!boss.is_Get_Combo_Player_Active) {
    boss.number_Boss_Vector_Combo = 0;
    boss.Add_Combo(gameObject().transform.localScale.x < 0);
    player_Combo = 1;
    flashAt(effect_Combo_Control.get(), gameObject(), pos_Effect_Combo_1, 0, -1);
  }
}

void PlayerController::Add_next_Step_Combo() {
  Boss_Controller* target = boss_Comtroll.get();
  if (!target) return;
  Boss_Controller& boss = *target;
  auto trigger = [this](const char* t) {
    if (boss_Ani) boss_Ani->setTrigger(t);
  };
  switch (boss.number_Boss_Vector_Combo) {
    case 2:
    case 3:
      trigger(boss.number_Boss_Vector_Combo == 2 ? "Hit_Dame_Fly_Line" : "Hit_Dame_Fall_Cheo_Tren");
      boss.is_Next_Combo = true;
      boss.Add_Dame_Player_Hit_Boss(8);
      playClip(PlayerClip::Punch);
      flashAt(effect_Combo_Control.get(), gameObject(), pos_Effect_Combo_1,
              static_cast<std::size_t>(boss.number_Boss_Vector_Combo - 1), -1);
      break;
    case 4:
      trigger("Hit_Dame_Fall_Down");
      boss.Add_Combo_1_Vector();
      boss.is_Next_Combo = true;
      boss.Add_Dame_Player_Hit_Boss(8);
      playClip(PlayerClip::Skill);
      break;
    default:
      trigger("Hit_Dame_Fall_Down");
      boss.is_Next_Combo = true;
      break;
  }
}

void PlayerController::Combo_1_4_TranSlate() {
  if (!boss_Object) return;
  const Vec3 b = boss_Object->position();
  const float dx = gameObject().transform.localScale.x < 0 ? -combo_Position.x : combo_Position.x;
  gameObject().setPosition({b.x + dx, b.y + combo_Position.y, 0});
}

void PlayerController::Add_Punch_Effect() {
  if (effect_Combo_Control)
    effect_Combo_Control->Add_Punch_Effect(gameObject().position().x,
                                           gameObject().transform.localScale.x);
  if (boss_Comtroll) boss_Comtroll->Add_Dame_Player_Hit_Boss(8);
  playClip(PlayerClip::Punch);
}

void PlayerController::Add_Effect() {
  if (!effect_Combo_Control) return;
  Random& r = engine().random();
  const Vec3 p = gameObject().position();
  const int number = r.rangeInt(1, 2);
  const float u = r.rangeFloat(-1, 1), w = r.rangeFloat(1.5f, 3);
  const int turn = r.rangeInt(0, 179);
  effect_Combo_Control->Add_Spect_Attack_Effect({p.x + u, p.y - w, 0}, number,
                                                {0, 0, static_cast<float>(turn)});
}

void PlayerController::Add_Sword_Poldar_Effect_Combo_1() {
  if (effect_Combo_Control && boss_Object)
    effect_Combo_Control->Add_Poldar_Sword_Effect(boss_Object->position());
}

// The end of route A: back where the combo began and the fight goes on. A boss the combo's
// blows killed is reported as won a second later, as after a cinematic.
void PlayerController::EndCombo() {
  if (ani) ani->setTrigger("End_Combo");
  gameObject().setPosition(this_Player_Current_Pos);
  isSkill = false;
  is_Combo_Active = false;
  if (ui_Canvas) ui_Canvas->setActive(true);
  if (black_Combo_Background) black_Combo_Background->setActive(false);
  if (boss_Comtroll && boss_Comtroll->boss_is_Death) {
    invoke("Set_Time_Wait_Death_Boss_Combo", kWinDelay);
    return;
  }
  if (gameControll) gameControll->isLost_Win = false;
}

// ---- route B

void PlayerController::Add_Combo_2_Animation() {
  if (!boss_Comtroll) return;
  boss_Comtroll->isHurt_Boss = true;
  boss_Comtroll->Add_Dame_Player_Hit_Boss(8);
  playClip(PlayerClip::Punch);
  if (ani) ani->setTrigger("Combo_2_2");
  player_Combo = 2;
  boss_Comtroll->Add_Combo_2_Step_0();
  flashAt(effect_Combo_Control.get(), gameObject(), pos_Effect_Combo_2, 0, 1);
}

void PlayerController::Combo_2_Add_Player_poss() {
  gameObject().transform.localScale.x = -gameObject().transform.localScale.x;
}

void PlayerController::Combo_2_Boss_Hit() {
  if (!boss_Comtroll) return;
  boss_Comtroll->Add_Combo_2_Step_2();
  if (boss_Ani) boss_Ani->setTrigger("Hit_Dame_Fall_Cheo_Tren");
  flashAt(effect_Combo_Control.get(), gameObject(), pos_Effect_Combo_2, 1, 1);
}

void PlayerController::Combo_2_End_State_1() {
  const bool bossRight = boss_Object && boss_Object->position().x > gameObject().position().x;
  gameObject().setPosition({bossRight ? -kThrowWaitX : kThrowWaitX, 0, 0});
  if (ani) ani->setTrigger("Combo_2_3");
  if (black_Combo_Background) black_Combo_Background->setActive(true);
}

void PlayerController::Combo_2_End_State_2() {
  if (boss_Object) boss_Object->setPosition(kParking);
}

void PlayerController::Combo_2_End_State_3() {
  if (auto* scenes =
          cb_Scenes_Controll ? cb_Scenes_Controll->get<Combo_Scenes_Controll>() : nullptr)
    scenes->Begin_Combo_Scenes_Animation(kSphere);
  else
    End_Combo_3_Stage_4();  // no cinematic in this scene: hand the fight back at once
}

// ---- the sky route's endings

void PlayerController::End_Combo_3_Stage_1() {
  if (!boss_Object || !boss_Comtroll) return;
  const Vec3 b = boss_Object->position();
  int stage = boss_Comtroll->random_Combo_3_Stage;
  if (stage == 3) {
    gameObject().setPosition({b.x, b.y + 2, 0});
    gameObject().setEulerZ(90);
    stage = kEarthBreak;
  } else if (stage == 2) {
    stage = is_Combo_3_Tivra ? kBeam : kBlast;
  } else {
    // The moon; also any draw that never came, so a cinematic always plays.
    const float dx = gameObject().transform.localScale.x < 0 ? -kBeside : kBeside;
    gameObject().setPosition({b.x + dx, b.y, 0});
    stage = kMoon;
  }
  boss_Comtroll->random_Combo_3_Stage = stage;
  if (main_Cam_object) {
    const Vec3 m = (gameObject().position() + b) * 0.5f;
    main_Cam_object->setPosition({m.x, m.y, m.z - kCameraBack});
  }
  if (black_Combo_Background) black_Combo_Background->setActive(true);
}

void PlayerController::End_Combo_3_Stage_2() {
  if (boss_Object) boss_Object->setPosition(kParking);
}

void PlayerController::End_Combo_3_Stage_3() {
  const int stage = boss_Comtroll ? boss_Comtroll->random_Combo_3_Stage : kMoon;
  auto* scenes = cb_Scenes_Controll ? cb_Scenes_Controll->get<Combo_Scenes_Controll>() : nullptr;
  if (scenes && stage >= kMoon && stage <= kEarthBreak)
    scenes->Begin_Combo_Scenes_Animation(stage);
  else
    End_Combo_3_Stage_4();
}

// ---- after a cinematic

void PlayerController::End_Combo_3_Stage_4() {
  if (black_Combo_Background) black_Combo_Background->setActive(false);
  if (ui_Canvas) ui_Canvas->setActive(true);
  player_Combo = 0;
  isSkill = false;
  is_Combo_Active = false;
  if (boss_Comtroll) boss_Comtroll->Invonke_End_hurt();
  if (boss_Comtroll && boss_Comtroll->boss_is_Death) {
    // The fight stays held until the win is shown.
    invoke("Set_Time_Wait_Death_Boss_Combo", kWinDelay);
    return;
  }
  if (gameControll) gameControll->isLost_Win = false;
}

void PlayerController::Set_Time_Wait_Death_Boss_Combo() {
  if (gameControll) gameControll->Win_Lose_Game_Panel_Fun(true);
}

}  // namespace sky
