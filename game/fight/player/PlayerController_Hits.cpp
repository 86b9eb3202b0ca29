// The boss's blows on the fighter: a guard that pays energy, hurt clips, the knock-down on the
// ground, the knock-back flight in the sky with its wall bounces, and death.
#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/fight/boss/Boss_Controller.hpp"
#include "game/fight/effects/Effect_Controller.hpp"
#include "game/fight/effects/HitSpark.hpp"
#include "game/fight/match/GameController.hpp"
#include "game/fight/player/FighterStats.hpp"
#include "game/fight/player/PlayerController.hpp"
#include "game/fight/player/PlayerController_Rules.hpp"
#include "game/fight/player/PlayerTables.hpp"

namespace sky {

namespace {
using namespace fighter;
using fight::inFlyArena;
using fight::inGroundArena;

// Energy a guard pays per blocked hit, by hit kind 2..6.
int guardCost(int kind) {
  switch (kind) {
    case 2:
    case 3:
    case 5:
      return 5;
    case 4:
      return 10;
    case 6:
      return 50;
    default:
      return 0;
  }
}

// Folds a missing controller and missing popups into one null, so callers need a single test.
DamagePopups* popupsOf(Effect_Controller* fx) {
  return fx ? fx->popups.get() : nullptr;
}
}  // namespace

// --------------------------------------------------------------------- taking hits

void PlayerController::showHitEffect(int number) {
  showHitSpark(effect_Combo_Control.get(), engine().random(), gameObject().position(), number);
}

// Alternates two clips so that successive hits look different. p_Hurt_Ani_Score names the next
// one, 0 for Hurt_1 and 1 for Hurt_2, and flips only when there is an animator to play it.
void PlayerController::hurtClip() {
  clearActionTriggers();
  if (!ani) return;
  if (p_Hurt_Ani_Score == 0) {
    ani->setTrigger("Hurt_1");
    p_Hurt_Ani_Score = 1;
  } else if (p_Hurt_Ani_Score == 1) {
    ani->setTrigger("Hurt_2");
    p_Hurt_Ani_Score = 0;
  }
}

// Thrown along the way the boss faces, still facing it.
void PlayerController::knockDownThrow() {
  clearActionTriggers();
  if (ani) ani->setTrigger("Fall_Hit_Dame");
  // A negative x scale on the boss means it faces right, while the fighter's sign works the other
  // way round. With the boss at scale -1 the fighter gets scale 1 and velocity +15; with no boss
  // it is thrown left at -15.
  const bool bossFacesRight = boss_Object && boss_Object->transform.localScale.x < 0;
  gameObject().transform.localScale.x = bossFacesRight ? 1.f : -1.f;
  setVelocity({bossFacesRight ? kThrowSpeed : -kThrowSpeed, 0});
}

void PlayerController::Add_Dame_Player_Hit_Dame(int kind, int damage) {
  if (fightHeld() || is_Player_Death || isDash_Active) return;
  is_Player_Hurt = true;
  if (is_Player_Kivar_Power) {
    is_Player_Kivar_Power = false;
    isSkill = false;
    setAuraLook(formAura_);
  }
  if (kivar_Power_Audi) kivar_Power_Audi->stop();
  if (kind < 2 || kind > 6) return;

  if (is_Player_Defe) {
    // A guard pays energy instead of health; short of it, the guard breaks but still holds.
    const int cost = guardCost(kind);
    if (p_Current_Power_Enegi >= cost)
      p_Current_Power_Enegi -= cost;
    else
      End_Defen_Player();
    showEnergy();
    if (kind == 2) is_Player_Hurt_Nomar_Attack = true;
    if (kind != 5) showHitEffect(3);
    if (DamagePopups* p = popupsOf(effect_Combo_Control.get())) p->block(gameObject().position());
    return;
  }

  if (kind == 6)
    Add_Camera_Shaker_Laght();
  else
    Add_Camera_Shaker_Small();
  current_Player_Health = fight::clampedInt(1LL * current_Player_Health - damage);
  if (DamagePopups* p = popupsOf(effect_Combo_Control.get())) {
    // A skill's beam ticks read as a skill but land without the heavy burst.
    p->damage(gameObject().position(), damage, kind != 2, kind != 2 && kind != 5);
    p->broken();
  }
  if (slider_Player_Health)
    slider_Player_Health->value = static_cast<float>(std::max(0, current_Player_Health));
  if ((kind == 2 || kind == 3) && boss_Comtroll) boss_Comtroll->Boss_Incret_Enegy_Every_Attack();

  if (kind == 2) {
    is_Player_Hurt_Nomar_Attack = true;
    showHitEffect(1);
    if (current_Player_Health > 0)
      hurtClip();
    else
      dieFromHit();
  } else if (kind == 5) {
    if (current_Player_Health <= 0)
      dieFromHit();
    else if (!isSkill)
      hurtClip();
  } else {
    showHitEffect(2);
    if (current_Player_Health <= 0) {
      dieFromHit();
    } else if (!isSkill) {
      if (inGroundArena(engine())) {
        knockDownThrow();
      } else if (inFlyArena(engine())) {
        Force_When_Spec_Hit();
        hurtClip();
      }
    }
  }
}

void PlayerController::Force_When_Spec_Hit() {
  const Vec3 me = gameObject().position();
  const Vec3 boss = boss_Object ? boss_Object->position() : me;
  // Points from the boss to the fighter, so the flight leads away from the boss. It stays in
  // fields because a bounce reuses it.
  p_Hurt_Vector_X = me.x - boss.x;
  p_Hurt_Vector_Y = me.y - boss.y;
  flyAlongHurtVector();
  is_Player_Fly_Hurt = true;
  is_Player_Hurt_Nomar_Attack = false;
}

void PlayerController::flyAlongHurtVector() {
  const float len = std::hypot(p_Hurt_Vector_X, p_Hurt_Vector_Y);
  // Normalising keeps the speed the same at any distance: (3, 4) has length 5, gives (0.6, 0.8)
  // and a velocity of (15, 20). A missing boss or a shared position gives a zero vector, so the
  // fighter stops instead of dividing by zero.
  p_Fly_Vector = len > 1e-5f ? Vec3{p_Hurt_Vector_X / len, p_Hurt_Vector_Y / len, 0} : Vec3{};
  setVelocity(p_Fly_Vector.xy() * kKnockBackSpeed);
}

// The knock-back flight bounces off the fly arena's walls at full speed. A fighter killed in
// flight no longer flies: its body sinks straight through whatever wall it touches to the floor,
// where the loss is reported (thrown off again, it could swing between floor and ceiling for
// ever and the fight would never end).
void PlayerController::onTriggerEnter(const Contact& c) {
  if (is_Player_Death || !is_Player_Fly_Hurt) return;
  if (fight::bounceOffWall(c.otherTag, p_Hurt_Vector_X, p_Hurt_Vector_Y)) flyAlongHurtVector();
}

void PlayerController::dieFromHit() {
  current_Player_Health = 0;
  if (slider_Player_Health) slider_Player_Health->value = 0;
  Add_Death_Player_Ani();
  is_Player_Defe = false;
  // From here on further blows are refused and Player_End_Hurt_Combo returns early, so Idle can't
  // replace the death pose.
  is_Player_Death = true;
  if (gameControll) gameControll->isLost_Win = true;
}

void PlayerController::Add_Death_Player_Ani() {
  if (ani) ani->setBool(kFighterDeadParameter, true);
  if (inGroundArena(engine())) {
    knockDownThrow();
  } else if (inFlyArena(engine())) {
    clearActionTriggers();
    setVelocity({});
    if (ani) ani->setTrigger("Hurt_1");
    gameObject().transform.localEulerZ = -80;
    const bool right = !boss_Object || gameObject().position().x >= boss_Object->position().x;
    gameObject().transform.localScale.x = right ? 1.f : -1.f;
  }
}

// Reported every frame once the body rests on the floor (or has gone past it): the result
// screen stops game time, so it shows once.
void PlayerController::deathDescent() {
  const Vec3 p = gameObject().position();
  const Vec3 goal{p.x, kFlyFloor, 0};
  gameObject().setPosition(moveTowards(p, goal, kSinkSpeed * engine().time().deltaTime));
  if (gameObject().position().y <= kFlyFloor && gameControll)
    gameControll->Win_Lose_Game_Panel_Fun(false);
}

void PlayerController::Check_Health_Player() {
  if (is_Player_Death) {
    if (gameControll) gameControll->Win_Lose_Game_Panel_Fun(false);
  } else if (ani) {
    ani->setTrigger("Wake_Up");
  }
}

void PlayerController::Player_End_Hurt_Combo() {
  if (is_Player_Death) return;
  if (ani) ani->setTrigger("Idle");
  is_Player_Angle_Lock = is_Player_Hurt = false;
  isAttack_Combo = isAttack_NextCombo = isAttack_LastCombo = false;
  // Clearing the flight flag along with the velocity keeps a later wall contact from launching the
  // fighter again.
  is_Player_Fly_Hurt = isSkill = false;
  player_Combo = 0;
  score_Attack = 0;
  setVelocity({});
}

void PlayerController::Add_velocity_Zero_Death() {
  setVelocity({});
  is_Player_Fly_Hurt = false;
}

}  // namespace sky
