// The player's blows on the boss: guard, damage, the hurt and knock-back reactions, flying into
// the fly arena's walls, and death with the way a dead boss leaves the fight.
#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Look.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/core/CrossScene.hpp"
#include "game/fight/FightRules.hpp"
#include "game/fight/boss/BossTables.hpp"
#include "game/fight/boss/Boss_Controller.hpp"
#include "game/fight/effects/Effect_Controller.hpp"
#include "game/fight/effects/HitSpark.hpp"
#include "game/fight/match/GameController.hpp"
#include "game/fight/player/FighterStats.hpp"
#include "game/fight/player/PlayerController.hpp"

namespace sky {

namespace {
constexpr float kKnockSpeed = 15;
constexpr float kFlySpeed = 25;
// A dead boss of the fly arena sinks to the arena's bottom, where the win is reported.
constexpr float kFallenDropY = -13, kFallenDropSpeed = 10;

DamagePopups* popupsOf(GameObject* effects) {
  Effect_Controller* fx = effects ? effects->get<Effect_Controller>() : nullptr;
  return fx ? fx->popups.get() : nullptr;
}
}  // namespace

void Boss_Controller::dropAfterDeath(float dt) {
  const Vec3 me = gameObject().position();
  const Vec3 bottom{me.x, kFallenDropY, 0};
  gameObject().setPosition(moveTowards(me, bottom, kFallenDropSpeed * dt));
  // Reported every frame at the bottom: the result screen stops game time, so it pays once.
  if (distanceSquared(gameObject().position(), bottom) < kArrived && game_Controll)
    game_Controll->Win_Lose_Game_Panel_Fun(true);
}

// --------------------------------------------------------------------------- damage and guard

void Boss_Controller::Add_Dame_Player_Hit_Boss(int kind) {
  const auto row = bossDamageRow(kind);
  if (!row) return;          // no blow of the fight carries another kind
  if (is_Boss_Dash) return;  // a dash slips every blow
  // A blow after death (a buffered hit, a shot still in flight) changes nothing: no guard, no
  // reaction, no second death to restart the fall that reports the win.
  if (boss_is_Death) return;

  setVelocity({0, 0});
  is_Run_To_Player = false;
  if (is_Kivar_Power) stopChargeShow();  // the blow cuts the charge short; its hum must not play on
  is_Kivar_Power = false;
  isHurt_Boss = true;
  is_End_Attack = true;
  if (fight::inFlyArena(engine())) is_Lock_Angle = true;

  if (const auto guard = bossGuardRow(kind)) {
    bool guarded = false;
    if (is_Boss_Defe) {
      if (current_Power_Enegi < guard->upkeepCost)
        End_Boss_Defe();
      else
        current_Power_Enegi -= guard->upkeepCost;
      guarded = true;
    } else {
      defe_Random_Score = engine().random().rangeInt(1, guard->drawTop);
      if (defe_Random_Score == 2 && current_Power_Enegi >= guard->startCost) {
        Set_Boss_Defe_Ani();
        current_Power_Enegi -= guard->startCost;
        guarded = true;
      }
    }
    if (guarded) {
      if (kind != 0) spark(3);
      if (DamagePopups* p = popupsOf(hit_Attack_Effect_Contro.get()))
        p->block(gameObject().position());
      showEnergy();
      return;
    }
  }

  const int d = crossScene(engine()).current_Dame_Player;
  // In 64 bits: a damage near the largest stored number (a damaged store) holds at the ends.
  const int lost = fight::clampedInt(
      row->fraction > 0 ? static_cast<long long>(static_cast<float>(d) * row->fraction)
                        : 1LL * d * row->times / row->divideBy);
  current_Heath_Boss = fight::clampedInt(1LL * current_Heath_Boss - lost);
  if (heath_Boss_Slider) heath_Boss_Slider->value = static_cast<float>(current_Heath_Boss);
  if (row->shake) shake(row->shakePower, row->shakeDuration, row->shakeDecay);
  if (row->playerGainsEnergy && player_Contro) player_Contro->Player_Incret_Enegy_Every_Attack();
  if (row->spark) spark(row->spark);
  if (figure_Look && lost > 0) figure_Look->flash = 1;
  if (DamagePopups* p = popupsOf(hit_Attack_Effect_Contro.get()); p && lost > 0) {
    p->damage(gameObject().position(), lost, row->spark == 2, row->spark == 2);
    p->landed();
  }

  const bool special = kind == 8 || kind == 9;
  const bool dead = special ? current_Heath_Boss <= 0 : current_Heath_Boss < row->deathBelow;
  if (dead) {
    die(!special);
    return;
  }
  if (row->reaction == BossReaction::Hurt) {
    hurtReaction();
  } else if (row->reaction == BossReaction::Knock) {
    if (fight::inGroundArena(engine())) {
      storyKnock();
    } else if (fight::inFlyArena(engine())) {
      Force_When_Spec_Hit();
      hurtReaction();
    }
  }
}

void Boss_Controller::hurtReaction() {
  setOnly(hurt_Ani_Score == 0 ? "Hurt_1" : "Hurt_2");
  hurt_Ani_Score = hurt_Ani_Score == 0 ? 1 : 0;
}

void Boss_Controller::storyKnock() {
  setOnly("Fall_Hit_Dame");
  const bool playerFacesLeft = player_Object && player_Object->transform.localScale.x < 0;
  gameObject().transform.localScale = playerFacesLeft ? Vec3{1, 1, 1} : Vec3{-1, 1, 1};
  setVelocity({playerFacesLeft ? kKnockSpeed : -kKnockSpeed, 0});
}

void Boss_Controller::Set_Boss_Defe_Ani() {
  if (ani) ani->setBool("Run", false);
  startAction("Defe", 0.1f);
  is_Boss_Defe = true;
}

void Boss_Controller::End_Boss_Defe() {
  setOnly("Idle");
  is_Boss_Defe = false;
  time_Wait_Attack = 0.2f;
  is_End_Attack = true;
  isHurt_Boss = false;
}

void Boss_Controller::Force_When_Spec_Hit() {
  const Vec3 me = gameObject().position();
  const Vec3 p = player_Object ? player_Object->position() : me;
  hurt_Vector_X = me.x - p.x;
  hurt_Vector_Y = me.y - p.y;
  relaunch();
}

// Sends the boss along (hurt_Vector_X, hurt_Vector_Y) at flight speed.
void Boss_Controller::relaunch() {
  const Vec3 v{hurt_Vector_X, hurt_Vector_Y, 0};
  const float len = v.length();
  fly_Vector = len > 1e-5f ? v * (1 / len) : Vec3{};
  setVelocity({fly_Vector.x * kFlySpeed, fly_Vector.y * kFlySpeed});
  is_Fly_Hurt = true;
}

void Boss_Controller::die(bool withShow) {
  current_Heath_Boss = 0;
  if (heath_Boss_Slider) heath_Boss_Slider->value = 0;
  if (withShow) Add_Death_Boss_Ani();
  is_Boss_Defe = false;
  boss_is_Death = true;
  if (game_Controll) game_Controll->isLost_Win = true;
  if (withShow) playClip(BossClip::BigHit);
}

void Boss_Controller::Add_Death_Boss_Ani() {
  if (fight::inGroundArena(engine())) {
    storyKnock();
  } else if (fight::inFlyArena(engine()) && !comboCinematic()) {
    setVelocity({0, 0});
    setOnly("Hit_Dame_Fall_Down");
    gameObject().setEulerZ(0);
    const bool rightOfPlayer =
        !player_Object || gameObject().position().x >= player_Object->position().x;
    gameObject().transform.localScale.x = rightOfPlayer ? 1.f : -1.f;
  }
}

void Boss_Controller::Check_Health_Boss() {
  if (boss_is_Death) {
    if (game_Controll) game_Controll->Win_Lose_Game_Panel_Fun(true);
  } else {
    setOnly("Wake_Up");
  }
}

void Boss_Controller::Add_velocity_Zero_Death() {
  setVelocity({0, 0});
  is_Fly_Hurt = false;
}

void Boss_Controller::Check_Boss_Idle() {
  is_Fly_Hurt = false;
  is_Boss_Defe = false;
  is_Kivar_Power = false;
  isHurt_Boss = false;
  is_End_Attack = true;
  is_Lock_Angle = false;
}

void Boss_Controller::onTriggerEnter(const Contact& c) {
  if (!is_Fly_Hurt) return;
  if (fight::bounceOffWall(c.otherTag, hurt_Vector_X, hurt_Vector_Y)) {
    shake(0.2f, 0.1f, 3);
    relaunch();
  }
}

void Boss_Controller::spark(int kind) {
  Effect_Controller* fx =
      hit_Attack_Effect_Contro ? hit_Attack_Effect_Contro->get<Effect_Controller>() : nullptr;
  showHitSpark(fx, engine().random(), gameObject().position(), kind);
}

}  // namespace sky
