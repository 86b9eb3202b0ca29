// The boss's side of the special combo: held still when it begins, then flown along the routes'
// paths relative to the camera while the fighter's clips play (the fighter's side is
// PlayerController_Combo.cpp).
#include <algorithm>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/Physics.hpp"
#include "game/fight/FightRules.hpp"
#include "game/fight/boss/Boss_Controller.hpp"
#include "game/fight/camera/BodyBounds.hpp"
#include "game/fight/player/PlayerController.hpp"

namespace sky {

namespace {
// The special combo's flights: route A's legs, the throw's arc and the sky launch.
constexpr float kComboLegSpeed = 40;
constexpr float kComboFallSpeed = 20;
constexpr float kThrowTopY = 3;
constexpr float kThrowReach = 11;
constexpr float kSkyLaunchReach = 9.4f;
constexpr float kThrowStep = 2.5f;
constexpr float kEndHurtDelay = 0.05f;
}  // namespace

// Run every frame while the player holds the boss: each leg heads first for its start point,
// then for its end point; a leg that is done pauses the path until the route's next step.
void Boss_Controller::comboPath(float dt) {
  if (!is_Next_Combo) return;
  const float step = speed_Combo * dt;
  const Vec3 me = gameObject().position();
  const auto playerCombo = [this] { return player_Contro ? player_Contro->player_Combo : 0; };
  if (!is_Begin_Combo) {
    gameObject().setPosition(moveTowards(me, begin_Combo_Vector, step));
    if (distanceSquared(gameObject().position(), begin_Combo_Vector) < kArrived) {
      is_Begin_Combo = true;
      if (playerCombo() == 1) Add_player_Combo_1_Animation();
    }
    return;
  }
  gameObject().setPosition(moveTowards(me, combo_Vector, step));
  if (distanceSquared(gameObject().position(), combo_Vector) >= kArrived) return;
  is_Begin_Combo = false;
  is_Next_Combo = false;
  // Each step may end the route and clear the player's combo number, so it is read afresh.
  if (playerCombo() == 1) Add_Combo_1_Vector();
  if (playerCombo() == 2) Add_Combo_2_Step_3();
  if (playerCombo() == 3) Add_Combo_3_Step_2();
}

float Boss_Controller::cameraX() const {
  return main_Camera_Pos ? main_Camera_Pos->position().x : 0;
}

Vec3 Boss_Controller::cameraPosition() const {
  return main_Camera_Pos ? main_Camera_Pos->position() : Vec3{};
}

float Boss_Controller::playerScaleX() const {
  return player_Object ? player_Object->transform.localScale.x : 1;
}

void Boss_Controller::Add_Combo(bool left_Or_Right) {
  player_Left_Or_Right = left_Or_Right;
  is_Get_Combo_Player_Active = true;
  Add_Combo_1_Vector();
  is_Next_Combo = true;
  setVelocity({0, 0});
}

// Route A: knocked along the ground one way, back the other, up into the corner and down.
void Boss_Controller::Add_Combo_1_Vector() {
  const float S = player_Left_Or_Right ? 1.f : -1.f;
  const float cx = cameraX();
  Transform& t = gameObject().transform;
  switch (number_Boss_Vector_Combo) {
    case 0:
      setOnly("Hit_Dame_Fly_Line");
      t.localScale = {S, 1, 1};
      begin_Combo_Vector = {cx + 4 * S, fight::kGroundY, 0};
      combo_Vector = {cx + 8 * S, fight::kGroundY, 0};
      number_Boss_Vector_Combo = 1;
      speed_Combo = kComboLegSpeed;
      break;
    case 1:
      t.localScale = {-S, 1, 1};
      begin_Combo_Vector = {cx - 4 * S, fight::kGroundY, 0};
      combo_Vector = {cx - 8 * S, fight::kGroundY, 0};
      number_Boss_Vector_Combo = 2;
      speed_Combo = kComboLegSpeed;
      break;
    case 2:
      t.localScale = {S, 1, 1};
      begin_Combo_Vector = {cx + 1.5f * S, 1.35f, 0};
      combo_Vector = {cx + 4 * S, 3.5f, 0};
      number_Boss_Vector_Combo = 3;
      speed_Combo = kComboLegSpeed;
      break;
    case 3:
      number_Boss_Vector_Combo = 4;
      break;
    case 4:
      t.localScale = {S, 1, 1};
      begin_Combo_Vector = {cx + 4 * S, 1, 0};
      combo_Vector = {cx + 4 * S, fight::kGroundY, 0};
      number_Boss_Vector_Combo = 5;
      speed_Combo = kComboFallSpeed;
      break;
    case 5:
      setOnly("Fall_Down_Fly_Hit_Dame");
      number_Boss_Vector_Combo = 0;
      is_Get_Combo_Player_Active = false;
      if (player_Contro) player_Contro->player_Combo = 0;
      break;
    default:
      break;
  }
}

// The player waits beside the camera for the boss to come flying in.
void Boss_Controller::Add_player_Combo_1_Animation() {
  const float S = player_Left_Or_Right ? 1.f : -1.f;
  const float cx = cameraX();
  switch (number_Boss_Vector_Combo) {
    case 1:
      if (player_Ani) player_Ani->setTrigger("Combo_2");
      if (player_Object) {
        player_Object->setPosition({cx + 9.2f * S, fight::kGroundY, 0});
        player_Object->transform.localScale = {S, 1, 1};
      }
      break;
    case 2:
      if (player_Ani) player_Ani->setTrigger("Combo_3");
      if (player_Object) {
        player_Object->setPosition({cx - 9.2f * S, fight::kGroundY, 0});
        player_Object->transform.localScale = {-S, 1, 1};
      }
      break;
    case 3:
      if (player_Ani) player_Ani->setTrigger("Combo_4");
      break;
    default:
      break;
  }
}

// Route B: the player throws the boss over its shoulder and launches it across the arena.
void Boss_Controller::Add_Combo_2_Step_0() {
  gameObject().transform.localScale = {-playerScaleX(), 1, 1};
  setOnly("Hit_Combo_2");
  setVelocity({0, 0});
}

void Boss_Controller::Add_Combo_2_Step_1() {
  Vec3 at = gameObject().position();
  at.x += gameObject().transform.localScale.x < 0 ? kThrowStep : -kThrowStep;
  at.z = 0;
  gameObject().setPosition(at);
  pos_Combo2 = cameraPosition();
}

void Boss_Controller::Add_Combo_2_Step_2() {
  Add_Dame_Player_Hit_Boss(8);
  Vec3 here = gameObject().position();
  here.z = 0;
  if (playerScaleX() < 0) {
    gameObject().transform.localScale = {1, 1, 1};
    combo_Vector = {pos_Combo2.x + kThrowReach, kThrowTopY, 0};
  } else {
    combo_Vector = {pos_Combo2.x - kThrowReach, kThrowTopY, 0};
    gameObject().transform.localScale = {-1, 1, 1};
  }
  begin_Combo_Vector = here;
  speed_Combo = kComboLegSpeed;
  player_Combo_2_Step = 2;
  is_Get_Combo_Player_Active = is_Begin_Combo = is_Next_Combo = true;
}

void Boss_Controller::Add_Combo_2_Step_3() {
  switch (player_Combo_2_Step) {
    case 2:
      setOnly("Break_Combo_2");
      player_Combo_2_Step = 3;
      Add_Dame_Player_Hit_Boss(8);
      if (player_Contro) player_Contro->Add_Sound_Skill_2();
      break;
    case 3: {
      // Smashed down from the top of the arc to the ground below it.
      const bool right = playerScaleX() < 0;
      float reach = kThrowReach;
      // On the ground it lands where its whole body, lying there, is still in the picture.
      if (fight::inGroundArena(engine()))
        reach = std::min(reach,
                         groundSight().right - pos_Combo2.x - widestReach(gameObject(), "down", 1));
      combo_Vector = {pos_Combo2.x + (right ? reach : -reach), fight::kGroundY, 0};
      gameObject().transform.localScale = right ? Vec3{1, 1, 1} : Vec3{-1, 1, 1};
      Vec3 here = gameObject().position();
      here.z = 0;
      begin_Combo_Vector = here;
      setOnly("Hit_Dame_Fall_Down");
      speed_Combo = kComboFallSpeed;
      player_Combo_2_Step = 4;
      is_Begin_Combo = is_Next_Combo = true;
      break;
    }
    case 4:
      setOnly("Wait_Combo_3");
      player_Combo_2_Step = 0;
      if (player_Contro) player_Contro->player_Combo = 0;
      is_Get_Combo_Player_Active = false;
      break;
    default:
      break;
  }
}

// The sky route: launched across the view, then the ending is drawn on arrival.
void Boss_Controller::Add_Combo_3_Step_1() {
  pos_Combo2 = cameraPosition();
  Add_Dame_Player_Hit_Boss(8);
  const float y = gameObject().position().y;
  if (playerScaleX() < 0) {
    gameObject().transform.localScale = {1, 1, 1};
    combo_Vector = {pos_Combo2.x + kSkyLaunchReach, y, 0};
  } else {
    combo_Vector = {pos_Combo2.x - kSkyLaunchReach, y, 0};
    gameObject().transform.localScale = {-1, 1, 1};
  }
  speed_Combo = kComboLegSpeed;
  is_Get_Combo_Player_Active = is_Begin_Combo = is_Next_Combo = true;
}

void Boss_Controller::Add_Combo_3_Step_2() {
  setOnly("Combo_3");
  random_Combo_3_Stage = engine().random().rangeInt(1, 3);
  const char* ending = random_Combo_3_Stage == 3   ? "Combo_3_2_Break_E"
                       : random_Combo_3_Stage == 2 ? "Combo_3_2_Tivra"
                                                   : "Combo_3_2_Moon";
  if (player_Ani) player_Ani->setTrigger(ending);
  is_Get_Combo_Player_Active = false;
}

// The special combo has begun: whatever the boss was doing stops where it stands.
void Boss_Controller::Add_Begin_Boss_Spect_Combo() {
  isHurt_Boss = true;
  setOnly("Idle");
  if (ani) ani->setBool("Run", false);
  setVelocity({0, 0});
  is_Fly_Hurt = is_Boss_Defe = is_Kivar_Power = is_Boss_Dash = false;
  is_Lock_Angle = true;
  stopChargeShow();
}

void Boss_Controller::Add_Hit_Tivra_Dame() {
  if (comboCinematic()) return;
  isHurt_Boss = false;
  setOnly("Idle");
  setVelocity({0, 0});
  is_Fly_Hurt = false;
  playClip(BossClip::BigHit);
}

// The last clip of a combo route: the boss gets up and, a moment later, fights again. A boss
// the combo killed stays down; the player's side reports the win.
void Boss_Controller::End_Combo_Hurt() {
  if (!boss_is_Death) setOnly("Wake_Up_To_Idle");
  invoke("Invonke_End_hurt", kEndHurtDelay);
}

void Boss_Controller::Invonke_End_hurt() {
  is_Fly_Hurt = is_Boss_Defe = is_Kivar_Power = isHurt_Boss = false;
  is_Idle_Boss = isAttack = is_Lock_Angle = false;
  is_Run_To_Player = true;
  is_End_Attack = true;
}

}  // namespace sky
