// The boss's decision loop (every frame it walks up, idles or picks an action from its tables)
// and what follows each action: the dash, the teleporting blades and the two projectiles.
#include <cmath>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/physics/Physics.hpp"
#include "game/fight/FightRules.hpp"
#include "game/fight/boss/Boss_Controller.hpp"
#include "game/fight/match/GameController.hpp"
#include "game/fight/shots/ProjectilePool.hpp"

namespace sky {

namespace {
// A blade strike lands the boss on the ground beside the player.
constexpr float kBladeGroundY = -2.45f;
// Taken once when either blade action starts, and again by each Add_Blade_Attack strike that the
// remaining energy covers.
constexpr int kBladeCost = 20;
constexpr int kDashCost = 20;
constexpr float kDashSpeed = 30;
}  // namespace

// --------------------------------------------------------------------------- the decision loop

void Boss_Controller::update() {
  if (!isBoss_begin) return;
  Engine& e = engine();
  const float dt = e.time().deltaTime;

  if (fight::inFlyArena(engine()) && boss_is_Death && !comboCinematic()) dropAfterDeath(dt);

  if (is_Get_Combo_Player_Active) {
    // The special combo flies the boss along its path; a paused path holds it.
    comboPath(dt);
    if (!is_Next_Combo) return;
  }

  if (!mayAct()) return;

  if (is_Kivar_Power) {
    // Per frame, not per second: the charge rate is a frame count. So with game time stopped
    // (pause) the charge must wait, as the fighter's does.
    if (dt > 0) {
      if (current_Power_Enegi > max_Power_Enegi)
        endCharge();
      else {
        raw_Current_Power_Enegi += b_Incre_Power_Enegi;
        current_Power_Enegi = static_cast<int>(raw_Current_Power_Enegi);
      }
    }
    showEnergy();
    return;
  }

  if (isAttack && is_End_Attack) {
    timeAttack += dt;
    if (timeAttack >= time_Wait_Attack) {
      isAttack = false;
      timeAttack = 0;
    }
  }

  if (is_End_Attack) time_Idle_Boss += dt;
  if (time_Idle_Boss >= time_Random_Idle) {
    random_Idle_Boss = e.random().rangeInt(1, 5);
    is_Idle_Boss = random_Idle_Boss == 5;
    if (is_Idle_Boss && ani) ani->setBool("Run", false);
    time_Idle_Boss = 0;
  }
  if (is_Idle_Boss) return;

  if (!player_Object) return;
  const Vec3 me = gameObject().position();
  const Vec3 target = player_Object->position();
  const float dx = target.x - me.x, dy = target.y - me.y;
  distan = std::sqrt(dx * dx + dy * dy);

  if (distan <= distance_Attack) {
    is_Run_To_Player = false;
    if (ani) ani->setBool("Run", false);
    if (isAttack) return;
    nearDecision();
    return;
  }
  if (is_Run_To_Player) {
    const Vec3 to{target.x, target.y, me.z};
    gameObject().setPosition(moveTowards(me, to, speed * dt));
    if (ani) ani->setBool("Run", true);
    return;
  }
  if (ani) ani->setBool("Run", false);
  if (isAttack) return;
  farDecision();
}

void Boss_Controller::nearDecision() {
  Random& r = engine().random();
  const int e = current_Power_Enegi;
  if (fight::inGroundArena(engine())) {
    if (e >= 200) {
      state_Boss_Player = r.rangeInt(1, 4);
      switch (state_Boss_Player) {
        case 1:
        case 2:
          Add_Dash_Skill();
          break;
        case 3:
          melee();
          break;
        default:
          skill("Skill_1_2", 50, false);
          break;
      }
      return;
    }
    state_Boss_Player = r.rangeInt(1, 5);
    switch (state_Boss_Player) {
      case 1:
        melee();
        break;
      case 2:
        if (e >= 50)
          skill("Skill_1_2", 50, false);
        else if (e < 20)
          melee();
        else
          Add_Dash_Skill();
        break;
      case 3:
        pause();
        break;
      case 4:
        if (e >= 50)
          melee();
        else if (e >= 20)
          Add_Dash_Skill();
        else
          charge();
        break;
      default:
        if (e >= 50)
          skill("Skill_1_2", 50, false);
        else
          pause();
        break;
    }
  } else if (fight::inFlyArena(engine())) {
    state_Boss_Player = r.rangeInt(1, 5);
    switch (state_Boss_Player) {
      case 1:
        melee();
        break;
      case 2:
        if (e >= 50)
          skill("Skill_1", 50, true);
        else
          charge();
        break;
      case 3:
        pause();
        break;
      case 4:
        if (e >= 50)
          melee();
        else
          charge();
        break;
      default:
        if (e >= 50)
          skill("Skill_1", 50, true);
        else
          pause();
        break;
    }
  }
}

void Boss_Controller::farDecision() {
  const bool story = fight::inGroundArena(engine());
  if (!story && !fight::inFlyArena(engine())) return;
  Random& r = engine().random();
  const int e = current_Power_Enegi;
  const int d = state_Boss_Player = r.rangeInt(1, 100);
  // The ranged skill of each arena, and the blade series' length in the upper rows.
  const char* ranged = story ? "Skill_1_2" : "Skill_1";
  const float rangedReach = story ? skill_1_2_Distan_Need : skill_1_Distan_Need;
  const bool rangedLocks = !story;
  auto rangedOrBlade = [&] {
    if (distan <= rangedReach)
      skill(ranged, 50, rangedLocks);
    else
      quickBlade();
  };

  if (e <= 49) {
    const int walkTop = story ? 19 : 29;
    if (d <= walkTop)
      is_Run_To_Player = true;
    else if (d <= walkTop + 10)
      quickBlade();
    else
      charge();
  } else if (e <= 199) {
    if (d <= 39)
      is_Run_To_Player = true;
    else if (d <= 54) {
      if (e >= 100)
        skill("Skill_2", 100, false);
      else
        charge();
    } else if (d <= 59)
      charge();
    else if (d <= 69)
      bladeSeries(story ? 1 : r.rangeInt(1, 2));
    else if (d <= 79)
      rangedOrBlade();
    else
      pause();
  } else {
    if (d <= 34)
      is_Run_To_Player = true;
    else if (d <= 44)
      skill("Skill_2", 100, false);
    else if (d <= 54)
      skill("Skill_3", 200, true);
    else if (d <= 64)
      bladeSeries(story ? 1 : r.rangeInt(1, 3));
    else if (d <= 79)
      rangedOrBlade();
    else
      pause();
  }
}

float Boss_Controller::coolDownDraw() {
  return engine().random().rangeFloat(time_Random_Wait_Skill_1, time_Random_Wait_Skill_2);
}

void Boss_Controller::melee() {
  startAction("Attack", coolDownDraw());
  if (fight::inFlyArena(engine())) is_Lock_Angle = true;
}

void Boss_Controller::skill(const char* trigger, int cost, bool locksAngle) {
  startAction(trigger, coolDownDraw());
  current_Power_Enegi -= cost;
  showEnergy();
  if (locksAngle && fight::inFlyArena(engine())) is_Lock_Angle = true;
}

// A strike count of 0 marks the single quick strike: Check_Blade_Attack acts only on that value.
void Boss_Controller::quickBlade() {
  startAction("Blade Attack", 0.1f);
  number_Blade_Attack = 0;
  current_Number_Blade_Attack = 0;    // a series cut short by a blow or by energy left its count
  current_Power_Enegi -= kBladeCost;  // paid without a check: energy may go below zero
  showEnergy();
}

void Boss_Controller::bladeSeries(int strikes) {
  startAction("Blade Attack", coolDownDraw());
  number_Blade_Attack = strikes;
  current_Number_Blade_Attack = 0;  // a series cut short by a blow or by energy left its count
  current_Power_Enegi -= kBladeCost;
  showEnergy();
  if (fight::inFlyArena(engine())) is_Lock_Angle = true;
}

void Boss_Controller::charge() {
  startAction("Kivar_Power", coolDownDraw());
  // Spending changes only the integer energy, so the float must be reloaded here, or the charge
  // would resume from where the previous one stopped.
  raw_Current_Power_Enegi = static_cast<float>(current_Power_Enegi);
  is_Kivar_Power = true;
  if (audi_Kivar_Boss) {
    audi_Kivar_Boss->stop();
    audi_Kivar_Boss->play();
  }
  if (is_Has_partical_Effect && kivar_Partial_Object)
    if (auto* ps = kivar_Partial_Object->get<ParticleSystem>()) ps->play();
}

void Boss_Controller::endCharge() {
  is_Kivar_Power = false;
  End_Attack();
  current_Power_Enegi = max_Power_Enegi;
  // Replaces the cool-down drawn when the charge began, so a completed charge is followed by a
  // fixed 0.8 seconds.
  time_Wait_Attack = 0.8f;
  stopChargeShow();
}

void Boss_Controller::pause() {
  // The boss stands: the cool-down runs at once because the action has already "ended".
  isAttack = true;
  is_End_Attack = true;
  time_Wait_Attack = 0.8f;
}

// --------------------------------------------------------------------------- dash and blades

void Boss_Controller::Add_Dash_Skill() {
  setVelocity({0, 0});
  startAction("Dash", 0.1f);
  current_Power_Enegi -= kDashCost;
  showEnergy();
  // Add_Dame_Player_Hit_Boss ignores blows while this is set, and End_Dash_Boss_2 has to clear it.
  // End_Dash_Boss_1 only stops the movement, so the boss still slips blows between the two events.
  is_Boss_Dash = true;

  const float x = gameObject().position().x;
  float dir;
  // From 5 units out on either side the dash heads back towards the middle. Nearer the centre a
  // draw of 1 to 3 decides, with two of the three values leading outward: at x = 3, a 2 goes left
  // while 1 and 3 go right. The blade count merely holds the draw here; both blade actions set it
  // afresh when they start.
  if (x >= 5) {
    dir = -1;
  } else if (x > 0) {
    number_Blade_Attack = engine().random().rangeInt(1, 3);
    dir = number_Blade_Attack == 2 ? -1.f : 1.f;
  } else if (x > -5) {
    number_Blade_Attack = engine().random().rangeInt(1, 3);
    dir = number_Blade_Attack == 1 ? 1.f : -1.f;
  } else {
    dir = 1;
  }
  setVelocity({dir * kDashSpeed, 0});
  playClip(BossClip::Dash);
}

void Boss_Controller::End_Dash_Boss_1() {
  setVelocity({0, 0});
}

void Boss_Controller::End_Dash_Boss_2() {
  setVelocity({0, 0});
  is_End_Attack = true;
  is_Boss_Dash = false;
  setOnly("Idle");
}

void Boss_Controller::bladeTeleport() {
  if (!player_Object) return;
  Random& r = engine().random();
  const Vec3 p = player_Object->position();
  Vec3 to{p.x, p.y, 0};
  if (fight::inGroundArena(engine())) {
    if (p.x < -12)
      to.x += r.rangeFloat(-1.5f, 0);
    else if (p.x > 12)
      to.x += r.rangeFloat(0, 1.5f);
    else
      to.x += r.rangeFloat(-1.5f, 1.5f);
    to.y = kBladeGroundY;
  } else if (fight::inFlyArena(engine())) {
    if (p.x < -13) {
      to.x += r.rangeFloat(0, 1.5f);
      to.y += r.rangeFloat(-1.5f, 1.5f);
    } else if (p.x > 13) {
      to.x += r.rangeFloat(-1.5f, 0);
      to.y += r.rangeFloat(-1.5f, 1.5f);
    } else {
      to.x += r.rangeFloat(-1.5f, 1.5f);
      if (p.y < -5)
        to.y += r.rangeFloat(0, 1.5f);
      else if (p.y > 6)
        to.y += r.rangeFloat(-1.5f, 0);
      else
        to.y += r.rangeFloat(-1.5f, 1.5f);
    }
  } else {
    return;
  }
  gameObject().setPosition(to);
}

// Ends a quick blade after its one teleport; during a series the count is not 0 and the call does
// nothing.
void Boss_Controller::Check_Blade_Attack() {
  if (number_Blade_Attack != 0) return;
  bladeTeleport();
  time_Wait_Attack = 0.2f;
  End_Attack();
}

void Boss_Controller::Add_Blade_Attack() {
  // Counted before the energy check, so an unpaid strike counts as well.
  current_Number_Blade_Attack += 1;
  bladeTeleport();
  if (current_Power_Enegi < kBladeCost) {
    // Out of energy: the series ends here and this strike costs nothing.
    time_Wait_Attack = 0.1f;
    End_Attack();
    return;
  }
  current_Power_Enegi -= kBladeCost;
  showEnergy();
  playClip(BossClip::Blade);
}

void Boss_Controller::End_Balde_Attack() {
  // A quick blade has a count of 0, so this holds at once; a series continues until its strikes
  // are used up. The angle lock is released after each strike either way.
  if (current_Number_Blade_Attack >= number_Blade_Attack) {
    End_Attack();
    current_Number_Blade_Attack = 0;
  }
  is_Lock_Angle = false;
}

// --------------------------------------------------------------------------- projectiles

void Boss_Controller::Add_Ball_Skill() {
  ProjectilePool pool(ball_Object, ball_Con, score_Ball);
  // Without any balls to reuse, the event passes with no shot and no sound.
  if (pool.empty()) return;
  const Shot ball = pool.take();
  // The shot is placed (and the chance drawn) even with no player to aim at.
  placeAhead(engine().random(), *ball.object, gameObject().position(),
             gameObject().transform.localScale.x > 0);
  if (player_Object)
    launch(ball, fight::kShotSpeed, gameObject().eulerZ(), player_Object->position());
  playClip(BossClip::Launch);
}

// One object serves every cast, so casting again moves the same projectile back to the boss. It
// starts 0.3 ahead and 0.7 up, mirrored by the boss's facing: at x = 2 facing left it appears at
// 1.7 with an x scale of -4. With no player it is placed but not launched.
void Boss_Controller::Add_Skill_Range_2() {
  if (!boss_Skill_2_Object) return;
  const Vec3 me = gameObject().position();
  const float s = gameObject().transform.localScale.x > 0 ? 1.f : -1.f;
  boss_Skill_2_Object->setPosition({me.x + 0.3f * s, me.y + 0.7f, 0});
  boss_Skill_2_Object->transform.localScale = {4 * s, 4, 4};
  if (player_Object)
    launch({boss_Skill_2_Object, boss_Skill_2_Con}, fight::kShotSpeed, gameObject().eulerZ(),
           player_Object->position());
  playClip(BossClip::Launch);
}

}  // namespace sky
