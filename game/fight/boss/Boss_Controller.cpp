#include "game/fight/boss/Boss_Controller.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Look.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/core/GameSounds.hpp"
#include "game/core/LevelController.hpp"
#include "game/fight/shots/Ball_Skill_Controller.hpp"
#include "game/fight/boss/BossTables.hpp"
#include "game/fight/camera/CameraShaker.hpp"
#include "game/fight/effects/Effect_Controller.hpp"
#include "game/fight/match/GameController.hpp"
#include "game/fight/player/PlayerController.hpp"

namespace sky {

namespace {
constexpr Vec3 kParking{100, 100, 0};
constexpr int kStartEnergy = 150;
constexpr int kEnergyBallPool = 6;

// Health and damage multipliers by place in a challenge line-up (1..4).
struct LineUpScale {
  float health, damage;
};
constexpr LineUpScale kLineUpScale[] = {{1.5f, 1.0f}, {2.0f, 1.2f}, {3.0f, 1.4f}, {4.0f, 1.6f}};

// Charging speed by energy ceiling; any other ceiling charges 1 a frame.
struct ChargeRate {
  int maxEnergy;
  float perFrame;
};
constexpr ChargeRate kChargeRates[] = {{300, 1.2f}, {350, 1.4f}, {400, 1.6f}, {450, 1.8f}, {500, 2.0f}};

constexpr int kStoryMode = 2;
constexpr int kChallengeMode = 1;
// Walls of the story ground and of the fly arena's view around the camera.
constexpr float kStoryHalfWidth = 11.2f;
constexpr float kStoryHeight = 100;
constexpr float kFlyHalfWidth = 9.6f;
constexpr float kFlyBottom = -6.8f, kFlyTop = 7.6f;
// A blade strike lands the boss on the ground beside the player.
constexpr float kBladeGroundY = -2.45f;
constexpr float kArrived = 1e-10f;
constexpr int kBladeCost = 20;
constexpr int kDashCost = 20;
constexpr float kDashSpeed = 30;
constexpr float kKnockSpeed = 15;
constexpr float kFlySpeed = 25;
constexpr float kShotSpeed = 25;
constexpr float kFallenDropY = -13, kFallenDropSpeed = 10;

// The triggers of the boss's clips that a decision or a reaction sets.
constexpr const char* kTriggers[] = {"Attack",         "Skill_1",       "Skill_1_2",
                                     "Skill_2",        "Skill_3",       "Blade Attack",
                                     "Kivar_Power",    "Defe",          "Idle",
                                     "Dash",           "Hurt_1",        "Hurt_2",
                                     "Fall_Hit_Dame",  "Wake_Up",       "Hit_Dame_Fall_Down",
                                     "Is_Begin",       "Boss_Kivar_Up",
                                     // the special combo's reactions
                                     "Hurt_Combo",     "Hit_Dame_Fly_Line", "Hit_Dame_Fall_Cheo_Tren",
                                     "Fall_Down_Fly_Hit_Dame", "Hit_Combo_2", "Break_Combo_2",
                                     "Wait_Combo_3",   "Combo_3",       "Wake_Up_To_Idle"};

// The special combo's flights: route A's legs, the throw's arc and the sky launch.
constexpr float kComboLegSpeed = 40;
constexpr float kComboFallSpeed = 20;
constexpr float kComboGroundY = -2.5f;
constexpr float kThrowTopY = 3;
constexpr float kThrowReach = 11;
constexpr float kSkyLaunchReach = 9.4f;
constexpr float kThrowStep = 2.5f;
constexpr float kEndHurtDelay = 0.05f;

int mode() { return LevelController::number_Fly_Or_Nomar_Or_BossTown; }
}  // namespace

const MethodTable& Boss_Controller::methodTable() {
  static const MethodTable table =
      Methods<Boss_Controller>("Boss_Controller")
          .add("Boss_Begin_Active", &Boss_Controller::Boss_Begin_Active)
          .add("Boss_End_Kivar_Up", &Boss_Controller::Boss_End_Kivar_Up)
          .add("Boss_Incret_Enegy_Every_Attack", &Boss_Controller::Boss_Incret_Enegy_Every_Attack)
          .add("End_Attack", &Boss_Controller::End_Attack)
          .add("Add_Unlock_Angle", &Boss_Controller::Add_Unlock_Angle)
          .add("Check_Player_Hurt", &Boss_Controller::Check_Player_Hurt)
          .add("Add_Dash_Skill", &Boss_Controller::Add_Dash_Skill)
          .add("End_Dash_Boss_1", &Boss_Controller::End_Dash_Boss_1)
          .add("End_Dash_Boss_2", &Boss_Controller::End_Dash_Boss_2)
          .add("Check_Blade_Attack", &Boss_Controller::Check_Blade_Attack)
          .add("Add_Blade_Attack", &Boss_Controller::Add_Blade_Attack)
          .add("End_Balde_Attack", &Boss_Controller::End_Balde_Attack)
          .add("Add_Ball_Skill", &Boss_Controller::Add_Ball_Skill)
          .add("Add_Skill_Range_2", &Boss_Controller::Add_Skill_Range_2)
          .add("Add_Camera_Shaker_Combo", &Boss_Controller::Add_Camera_Shaker_Combo)
          .add("Add_KV_Shaker_Laght", &Boss_Controller::Add_KV_Shaker_Laght)
          .add("End_Camera_Shaker_Laght", &Boss_Controller::End_Camera_Shaker_Laght)
          .add("Add_Sound_Punch_Boss_Attack", &Boss_Controller::Add_Sound_Punch_Boss_Attack)
          .add("Add_Sound_Sword_Attack", &Boss_Controller::Add_Sound_Sword_Attack)
          .add("Add_Sound_Boss_Skill_1", &Boss_Controller::Add_Sound_Boss_Skill_1)
          .add("Add_Sound_Boss_Tivra", &Boss_Controller::Add_Sound_Boss_Tivra)
          .add("Add_Sound_Combo", &Boss_Controller::Add_Sound_Combo)
          .add("Add_Dame_Player_Hit_Boss", &Boss_Controller::Add_Dame_Player_Hit_Boss)
          .add("Set_Boss_Defe_Ani", &Boss_Controller::Set_Boss_Defe_Ani)
          .add("End_Boss_Defe", &Boss_Controller::End_Boss_Defe)
          .add("Force_When_Spec_Hit", &Boss_Controller::Force_When_Spec_Hit)
          .add("Add_Death_Boss_Ani", &Boss_Controller::Add_Death_Boss_Ani)
          .add("Check_Health_Boss", &Boss_Controller::Check_Health_Boss)
          .add("Add_velocity_Zero_Death", &Boss_Controller::Add_velocity_Zero_Death)
          .add("Check_Boss_Idle", &Boss_Controller::Check_Boss_Idle)
          .add("Add_Combo", &Boss_Controller::Add_Combo)
          .add("Add_Combo_1_Vector", &Boss_Controller::Add_Combo_1_Vector)
          .add("Add_player_Combo_1_Animation", &Boss_Controller::Add_player_Combo_1_Animation)
          .add("Add_Combo_2_Step_0", &Boss_Controller::Add_Combo_2_Step_0)
          .add("Add_Combo_2_Step_1", &Boss_Controller::Add_Combo_2_Step_1)
          .add("Add_Combo_2_Step_2", &Boss_Controller::Add_Combo_2_Step_2)
          .add("Add_Combo_2_Step_3", &Boss_Controller::Add_Combo_2_Step_3)
          .add("Add_Combo_3_Step_1", &Boss_Controller::Add_Combo_3_Step_1)
          .add("Add_Combo_3_Step_2", &Boss_Controller::Add_Combo_3_Step_2)
          .add("Add_Begin_Boss_Spect_Combo", &Boss_Controller::Add_Begin_Boss_Spect_Combo)
          .add("Add_Hit_Tivra_Dame", &Boss_Controller::Add_Hit_Tivra_Dame)
          .add("End_Combo_Hurt", &Boss_Controller::End_Combo_Hurt)
          .add("Invonke_End_hurt", &Boss_Controller::Invonke_End_hurt)
          .build();
  return table;
}

void Boss_Controller::awake() {
  Engine& e = engine();
  ani = gameObject().get<Animator>();
  audi_Boss = gameObject().get<AudioSource>();
  rb = gameObject().get<Body>();
  number_Ball_Skill = kEnergyBallPool;
  if (GameObject* g = e.findWithTag("GameController")) game_Controll = g->get<GameController>();
  hit_Attack_Effect_Contro = e.findWithTag("Effect_Combo_Tag");
  main_Camera_Pos = e.findWithTag("MainCamera");
  player_Object = e.findWithTag("Player");
  if (player_Object) {
    player_Contro = player_Object->get<PlayerController>();
    player_Ani = player_Object->get<Animator>();
  }
  camera_Boss_Shaker = main_Camera_Pos ? main_Camera_Pos->get<CameraShaker>() : nullptr;

  figure_Look = gameObject().get<Look>();

  // The shots wait hidden at the parking point until they are fired.
  auto controllerOf = [](GameObject* shot) { return shot->get<Ball_Skill_Controller>(); };
  ball_Object.clear();
  ball_Con.clear();
  if (!name_Ball_Skill_2.empty())
    for (int i = 0; i < number_Ball_Skill; ++i)
      if (GameObject* ball = e.instantiate(name_Ball_Skill_2, kParking)) {
        ball->setActive(false);
        ball_Object.push_back(ball);
        ball_Con.push_back(controllerOf(ball));
      }
  if (!boss_Skill_2_Name.empty()) boss_Skill_2_Object = e.instantiate(boss_Skill_2_Name, kParking);
  if (boss_Skill_2_Object) {
    boss_Skill_2_Object->setActive(false);
    boss_Skill_2_Con = controllerOf(boss_Skill_2_Object);
  }

  is_Run_To_Player = true;
  is_End_Attack = true;
  is_Lock_Angle = false;
  speed = 8;
  time_Wait_Attack = 0.3f;
  isAttack = is_Idle_Boss = is_Kivar_Power = isBoss_begin = boss_is_Death = false;
  is_Boss_Defe = isHurt_Boss = is_Fly_Hurt = is_Boss_Dash = false;
  is_Get_Combo_Player_Active = is_Next_Combo = is_Begin_Combo = player_Left_Or_Right = false;
  begin_Combo_Vector = combo_Vector = pos_Combo2 = {};
  speed_Combo = 0;
  number_Boss_Vector_Combo = player_Combo_2_Step = random_Combo_3_Stage = 0;
  timeAttack = time_Idle_Boss = 0;
  random_Idle_Boss = state_Boss_Player = score_Ball = defe_Random_Score = hurt_Ani_Score = 0;
  number_Blade_Attack = current_Number_Blade_Attack = 0;
  hurt_Vector_X = hurt_Vector_Y = 0;
  fly_Vector = {};
}

void Boss_Controller::start() {
  const float v = storedVolume(engine());
  if (audi_Boss) audi_Boss->setVolume(v);
  if (audi_Kivar_Boss) audi_Kivar_Boss->setVolume(v);
}

void Boss_Controller::Add_Ability_Boss(int a, int b, Slider* healthBar, Text* B_Kivar_Power,
                                       Text* B_Combat_Power) {
  LineUpScale scale = kLineUpScale[0];
  if (LevelController::number_Fly_Or_Nomar_Or_BossTown == 1 && game_Controll) {
    const int place = game_Controll->score_Spawn_Boss_Challenger;
    if (place >= 1 && place <= 4) scale = kLineUpScale[place - 1];
  }
  start_heath_Boss = static_cast<int>(static_cast<float>(a) * scale.health);
  boss_Dame = static_cast<int>(static_cast<float>(b) * scale.damage);

  b_Combat_power_Value =
      static_cast<int>(static_cast<float>(start_heath_Boss) * 1.5f) + boss_Dame * 91;
  if (B_Combat_Power) B_Combat_Power->text = std::to_string(b_Combat_power_Value);

  current_Power_Enegi = kStartEnergy;
  heath_Boss_Slider = healthBar;
  boss_Power_Text = B_Kivar_Power;
  showEnergy();

  b_Incre_Power_Enegi = 1;
  for (const auto& r : kChargeRates)
    if (r.maxEnergy == max_Power_Enegi) b_Incre_Power_Enegi = r.perFrame;

  current_Heath_Boss = start_heath_Boss;
  if (heath_Boss_Slider) {
    heath_Boss_Slider->maxValue = static_cast<float>(current_Heath_Boss);
    heath_Boss_Slider->value = static_cast<float>(current_Heath_Boss);
  }
  time_Random_Idle = 2.4f;
  time_Random_Wait_Skill_1 = 0.25f;
  time_Random_Wait_Skill_2 = 0.8f;
}

// The entrance clip's event. A later boss of a line-up powers up first and lets the player act
// again at the end of it (Boss_End_Kivar_Up).
void Boss_Controller::Boss_Begin_Active() {
  const bool laterInLineUp = LevelController::number_Fly_Or_Nomar_Or_BossTown == 1 &&
                             game_Controll && game_Controll->score_Spawn_Boss_Challenger >= 2;
  if (laterInLineUp) {
    if (ani) ani->setTrigger("Boss_Kivar_Up");
  } else {
    isBoss_begin = true;
    if (ani) ani->setTrigger("Is_Begin");
  }
  playClip(0);
}

void Boss_Controller::Boss_End_Kivar_Up() {
  if (player_Contro) player_Contro->is_Player_Begin = true;
  isBoss_begin = true;
  if (ani) ani->setTrigger("Is_Begin");
}

void Boss_Controller::Boss_Incret_Enegy_Every_Attack() {
  current_Power_Enegi = std::min(current_Power_Enegi + 5, max_Power_Enegi);
  showEnergy();
}

void Boss_Controller::End_Attack() {
  setOnly("Idle");
  is_End_Attack = true;
  is_Lock_Angle = false;
}

void Boss_Controller::Add_Unlock_Angle() { is_Lock_Angle = false; }

void Boss_Controller::Check_Player_Hurt() {
  if (player_Contro && !player_Contro->is_Player_Hurt_Nomar_Attack) End_Attack();
}

// --------------------------------------------------------------------------- the decision loop

void Boss_Controller::update() {
  if (!isBoss_begin) return;
  Engine& e = engine();
  const float dt = e.time().deltaTime;

  if (mode() == kChallengeMode && boss_is_Death && !comboCinematic()) dropAfterDeath(dt);

  if (is_Get_Combo_Player_Active) {
    // The special combo flies the boss along its path; a paused path holds it.
    comboPath(dt);
    if (!is_Next_Combo) return;
  }

  if (frozen() || boss_is_Death || isHurt_Boss) return;

  if (is_Kivar_Power) {
    if (current_Power_Enegi > max_Power_Enegi) {
      endCharge();
    } else {
      // Per frame, not per second: the charge rate is a frame count.
      raw_Current_Power_Enegi += b_Incre_Power_Enegi;
      current_Power_Enegi = static_cast<int>(raw_Current_Power_Enegi);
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
  if (mode() == kStoryMode) {
    if (e >= 200) {
      state_Boss_Player = r.rangeInt(1, 4);
      switch (state_Boss_Player) {
        case 1:
        case 2: Add_Dash_Skill(); break;
        case 3: melee(); break;
        default: skill("Skill_1_2", 50, false); break;
      }
      return;
    }
    state_Boss_Player = r.rangeInt(1, 5);
    switch (state_Boss_Player) {
      case 1: melee(); break;
      case 2:
        if (e >= 50)
          skill("Skill_1_2", 50, false);
        else if (e < 20)
          melee();
        else
          Add_Dash_Skill();
        break;
      case 3: pause(); break;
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
  } else if (mode() == kChallengeMode) {
    state_Boss_Player = r.rangeInt(1, 5);
    switch (state_Boss_Player) {
      case 1: melee(); break;
      case 2:
        if (e >= 50)
          skill("Skill_1", 50, true);
        else
          charge();
        break;
      case 3: pause(); break;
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
  const bool story = mode() == kStoryMode;
  if (!story && mode() != kChallengeMode) return;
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
  setOnly("Attack");
  isAttack = true;
  time_Wait_Attack = coolDownDraw();
  is_End_Attack = false;
  if (mode() == kChallengeMode) is_Lock_Angle = true;
}

void Boss_Controller::skill(const char* trigger, int cost, bool locksAngle) {
  setOnly(trigger);
  isAttack = true;
  time_Wait_Attack = coolDownDraw();
  is_End_Attack = false;
  current_Power_Enegi -= cost;
  showEnergy();
  if (locksAngle && mode() == kChallengeMode) is_Lock_Angle = true;
}

void Boss_Controller::quickBlade() {
  setOnly("Blade Attack");
  isAttack = true;
  is_End_Attack = false;
  number_Blade_Attack = 0;
  current_Number_Blade_Attack = 0;  // a series cut short by a blow or by energy left its count
  time_Wait_Attack = 0.1f;
  current_Power_Enegi -= kBladeCost;  // paid without a check: energy may go below zero
  showEnergy();
}

void Boss_Controller::bladeSeries(int strikes) {
  setOnly("Blade Attack");
  isAttack = true;
  time_Wait_Attack = coolDownDraw();
  is_End_Attack = false;
  number_Blade_Attack = strikes;
  current_Number_Blade_Attack = 0;  // a series cut short by a blow or by energy left its count
  current_Power_Enegi -= kBladeCost;
  showEnergy();
  if (mode() == kChallengeMode) is_Lock_Angle = true;
}

void Boss_Controller::charge() {
  setOnly("Kivar_Power");
  raw_Current_Power_Enegi = static_cast<float>(current_Power_Enegi);
  isAttack = true;
  time_Wait_Attack = coolDownDraw();
  is_End_Attack = false;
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
  time_Wait_Attack = 0.8f;
  if (audi_Kivar_Boss) audi_Kivar_Boss->stop();
  if (kivar_Partial_Object)
    if (auto* ps = kivar_Partial_Object->get<ParticleSystem>()) ps->stop();
}

void Boss_Controller::pause() {
  // The boss stands: the cool-down runs at once because the action has already "ended".
  isAttack = true;
  is_End_Attack = true;
  time_Wait_Attack = 0.8f;
}

void Boss_Controller::dropAfterDeath(float dt) {
  const Vec3 me = gameObject().position();
  const Vec3 bottom{me.x, kFallenDropY, 0};
  gameObject().setPosition(moveTowards(me, bottom, kFallenDropSpeed * dt));
  // Reported every frame at the bottom: the result screen stops game time, so it pays once.
  if (distanceSquared(gameObject().position(), bottom) < kArrived && game_Controll)
    game_Controll->Win_Lose_Game_Panel_Fun(true);
}

// --------------------------------------------------------------------------- facing and bounds

void Boss_Controller::fixedUpdate() {
  const Vec3 own = gameObject().transform.localScale;
  if (is_Has_partical_Effect && kivar_Partial_Object)
    kivar_Partial_Object->transform.localScale = {1, own.y, 1};
  if (frozen() || boss_is_Death || !player_Object) return;
  const Vec3 me = gameObject().position();
  const Vec3 p = player_Object->position();
  if (mode() == kStoryMode) {
    gameObject().transform.localScale = me.x >= p.x ? Vec3{1, 1, 1} : Vec3{-1, 1, 1};
  } else if (mode() == kChallengeMode && !is_Lock_Angle) {
    angle = std::atan2(p.y - me.y, p.x - me.x) * kRadToDeg;
    gameObject().setEulerZ(angle);
    gameObject().transform.localScale = me.x >= p.x ? Vec3{-1, -1, 0} : Vec3{-1, 1, 0};
  }
}

void Boss_Controller::lateUpdate() {
  Vec3 at = gameObject().position();
  if (mode() == kStoryMode) {
    at.x = clampf(at.x, -kStoryHalfWidth, kStoryHalfWidth);
    at.y = clampf(at.y, -kStoryHeight, kStoryHeight);
    at.z = 0;
    gameObject().setPosition(at);
  } else if (mode() == kChallengeMode && (!boss_is_Death || comboCinematic())) {
    const float cx = main_Camera_Pos ? main_Camera_Pos->position().x : 0;
    at.x = clampf(at.x, cx - kFlyHalfWidth, cx + kFlyHalfWidth);
    at.y = clampf(at.y, kFlyBottom, kFlyTop);
    at.z = 0;
    gameObject().setPosition(at);
  }
}

// --------------------------------------------------------------------------- dash and blades

void Boss_Controller::Add_Dash_Skill() {
  if (rb) rb->velocity = {0, 0};
  setOnly("Dash");
  isAttack = true;
  time_Wait_Attack = 0.1f;
  is_End_Attack = false;
  current_Power_Enegi -= kDashCost;
  showEnergy();
  is_Boss_Dash = true;

  const float x = gameObject().position().x;
  float dir;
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
  if (rb) rb->velocity = {dir * kDashSpeed, 0};
  playClip(11);
}

void Boss_Controller::End_Dash_Boss_1() {
  if (rb) rb->velocity = {0, 0};
}

void Boss_Controller::End_Dash_Boss_2() {
  if (rb) rb->velocity = {0, 0};
  is_End_Attack = true;
  is_Boss_Dash = false;
  setOnly("Idle");
}

void Boss_Controller::bladeTeleport() {
  if (!player_Object) return;
  Random& r = engine().random();
  const Vec3 p = player_Object->position();
  Vec3 to{p.x, p.y, 0};
  if (mode() == kStoryMode) {
    if (p.x < -12)
      to.x += r.rangeFloat(-1.5f, 0);
    else if (p.x > 12)
      to.x += r.rangeFloat(0, 1.5f);
    else
      to.x += r.rangeFloat(-1.5f, 1.5f);
    to.y = kBladeGroundY;
  } else if (mode() == kChallengeMode) {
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

void Boss_Controller::Check_Blade_Attack() {
  if (number_Blade_Attack != 0) return;
  bladeTeleport();
  time_Wait_Attack = 0.2f;
  End_Attack();
}

void Boss_Controller::Add_Blade_Attack() {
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
  playClip(10);
}

void Boss_Controller::End_Balde_Attack() {
  if (current_Number_Blade_Attack >= number_Blade_Attack) {
    End_Attack();
    current_Number_Blade_Attack = 0;
  }
  is_Lock_Angle = false;
}

// --------------------------------------------------------------------------- projectiles

void Boss_Controller::fireFromPool(GameObject* shot, Ball_Skill_Controller* con) {
  if (!shot || !player_Object) return;
  if (con) con->Add_Para_Ball(kShotSpeed, gameObject().eulerZ(), player_Object->position());
  shot->setActive(true);
}

void Boss_Controller::Add_Ball_Skill() {
  if (ball_Object.empty()) return;
  if (score_Ball < 0 || score_Ball >= static_cast<int>(ball_Object.size())) score_Ball = 0;
  const auto i = static_cast<std::size_t>(score_Ball);
  GameObject* ball = ball_Object[i];
  Random& r = engine().random();
  const Vec3 me = gameObject().position();
  const bool right = gameObject().transform.localScale.x > 0;
  const float dx = r.rangeFloat(0, 0.5f);
  const float dy = r.rangeFloat(-0.5f, 0.5f);
  ball->setPosition({right ? me.x + dx : me.x - dx, me.y + dy, 0});
  ball->transform.localScale = {right ? 1.f : -1.f, 1, 1};
  fireFromPool(ball, i < ball_Con.size() ? ball_Con[i] : nullptr);
  score_Ball += 1;
  if (score_Ball >= static_cast<int>(ball_Object.size())) score_Ball = 0;
  playClip(4);
}

void Boss_Controller::Add_Skill_Range_2() {
  if (!boss_Skill_2_Object) return;
  const Vec3 me = gameObject().position();
  const float s = gameObject().transform.localScale.x > 0 ? 1.f : -1.f;
  boss_Skill_2_Object->setPosition({me.x + 0.3f * s, me.y + 0.7f, 0});
  boss_Skill_2_Object->transform.localScale = {4 * s, 4, 4};
  fireFromPool(boss_Skill_2_Object, boss_Skill_2_Con);
  playClip(4);
}

// --------------------------------------------------------------------------- shakes and sounds

void Boss_Controller::shake(float power, float duration, float decay) {
  if (camera_Boss_Shaker) camera_Boss_Shaker->Begin_Camera_Shaker(power, duration, decay);
}

void Boss_Controller::Add_Camera_Shaker_Combo() { shake(0.15f, 0.1f, 4); }
void Boss_Controller::Add_KV_Shaker_Laght() { shake(0.2f, 5, 0.1f); }
void Boss_Controller::End_Camera_Shaker_Laght() {
  if (camera_Boss_Shaker) camera_Boss_Shaker->slowDow_Amorn_Shaker = 1000;
}
void Boss_Controller::Add_Sound_Punch_Boss_Attack() { playClip(1); }
void Boss_Controller::Add_Sound_Sword_Attack() { playClip(2); }
void Boss_Controller::Add_Sound_Boss_Skill_1() { playClip(3); }
void Boss_Controller::Add_Sound_Boss_Tivra() { playClip(6); }
void Boss_Controller::Add_Sound_Combo() { playClip(7); }

// --------------------------------------------------------------------------- the special combo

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
  if (rb) rb->velocity = {0, 0};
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
      begin_Combo_Vector = {cx + 4 * S, kComboGroundY, 0};
      combo_Vector = {cx + 8 * S, kComboGroundY, 0};
      number_Boss_Vector_Combo = 1;
      speed_Combo = kComboLegSpeed;
      break;
    case 1:
      t.localScale = {-S, 1, 1};
      begin_Combo_Vector = {cx - 4 * S, kComboGroundY, 0};
      combo_Vector = {cx - 8 * S, kComboGroundY, 0};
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
      combo_Vector = {cx + 4 * S, kComboGroundY, 0};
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
        player_Object->setPosition({cx + 9.2f * S, kComboGroundY, 0});
        player_Object->transform.localScale = {S, 1, 1};
      }
      break;
    case 2:
      if (player_Ani) player_Ani->setTrigger("Combo_3");
      if (player_Object) {
        player_Object->setPosition({cx - 9.2f * S, kComboGroundY, 0});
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
  if (rb) rb->velocity = {0, 0};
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
      combo_Vector = {pos_Combo2.x + (right ? kThrowReach : -kThrowReach), kComboGroundY, 0};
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
  if (rb) rb->velocity = {0, 0};
  is_Fly_Hurt = is_Boss_Defe = is_Kivar_Power = is_Boss_Dash = false;
  is_Lock_Angle = true;
  if (audi_Kivar_Boss) audi_Kivar_Boss->stop();
  if (kivar_Partial_Object)
    if (auto* ps = kivar_Partial_Object->get<ParticleSystem>()) ps->stop();
}

void Boss_Controller::Add_Hit_Tivra_Dame() {
  if (comboCinematic()) return;
  isHurt_Boss = false;
  setOnly("Idle");
  if (rb) rb->velocity = {0, 0};
  is_Fly_Hurt = false;
  playClip(5);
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

// --------------------------------------------------------------------------- damage and guard

void Boss_Controller::Add_Dame_Player_Hit_Boss(int kind) {
  const auto row = bossDamageRow(kind);
  if (!row) return;        // no blow of the fight carries another kind
  if (is_Boss_Dash) return;  // a dash slips every blow

  if (rb) rb->velocity = {0, 0};
  is_Run_To_Player = false;
  if (is_Kivar_Power) {
    // The blow cuts the charge short; its hum must not play on.
    if (audi_Kivar_Boss) audi_Kivar_Boss->stop();
    if (kivar_Partial_Object)
      if (auto* ps = kivar_Partial_Object->get<ParticleSystem>()) ps->stop();
  }
  is_Kivar_Power = false;
  isHurt_Boss = true;
  is_End_Attack = true;
  if (mode() == kChallengeMode) is_Lock_Angle = true;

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
      showEnergy();
      return;
    }
  }

  const int d = PlayerController::current_Dame_Player;
  const int lost = row->fraction > 0 ? static_cast<int>(static_cast<float>(d) * row->fraction)
                                     : d * row->times / row->divideBy;
  current_Heath_Boss -= lost;
  if (heath_Boss_Slider) heath_Boss_Slider->value = static_cast<float>(current_Heath_Boss);
  if (row->shake) shake(row->shakePower, row->shakeDuration, row->shakeDecay);
  if (row->playerGainsEnergy && player_Contro) player_Contro->Player_Incret_Enegy_Every_Attack();
  if (row->spark) spark(row->spark);
  if (figure_Look && lost > 0) figure_Look->flash = 1;

  const bool special = kind == 8 || kind == 9;
  const bool dead = special ? current_Heath_Boss <= 0 : current_Heath_Boss < row->deathBelow;
  if (dead) {
    die(!special);
    return;
  }
  if (row->reaction == BossReaction::Hurt) {
    hurtReaction();
  } else if (row->reaction == BossReaction::Knock) {
    if (mode() == kStoryMode) {
      storyKnock();
    } else if (mode() == kChallengeMode) {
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
  if (rb) rb->velocity = {playerFacesLeft ? kKnockSpeed : -kKnockSpeed, 0};
}

void Boss_Controller::Set_Boss_Defe_Ani() {
  if (ani) ani->setBool("Run", false);
  setOnly("Defe");
  is_End_Attack = false;
  isAttack = true;
  time_Wait_Attack = 0.1f;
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
  if (rb) rb->velocity = {fly_Vector.x * kFlySpeed, fly_Vector.y * kFlySpeed};
  is_Fly_Hurt = true;
}

void Boss_Controller::die(bool withShow) {
  current_Heath_Boss = 0;
  if (heath_Boss_Slider) heath_Boss_Slider->value = 0;
  if (withShow) Add_Death_Boss_Ani();
  is_Boss_Defe = false;
  boss_is_Death = true;
  if (game_Controll) game_Controll->isLost_Win = true;
  if (withShow) playClip(5);
}

void Boss_Controller::Add_Death_Boss_Ani() {
  if (mode() == kStoryMode) {
    storyKnock();
  } else if (mode() == kChallengeMode && !comboCinematic()) {
    if (rb) rb->velocity = {0, 0};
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
  if (rb) rb->velocity = {0, 0};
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
  if (c.otherTag == "Wall_3") {
    shake(0.2f, 0.1f, 3);
    hurt_Vector_X = -hurt_Vector_X;
    relaunch();
  } else if (c.otherTag == "Wall_2") {
    shake(0.2f, 0.1f, 3);
    hurt_Vector_Y = -hurt_Vector_Y;
    relaunch();
  }
}

void Boss_Controller::spark(int kind) {
  if (!hit_Attack_Effect_Contro) return;
  auto* fx = hit_Attack_Effect_Contro->get<Effect_Controller>();
  if (!fx) return;
  Random& r = engine().random();
  const Vec3 me = gameObject().position();
  const Vec3 at{me.x + r.rangeFloat(0.1f, 0.2f), me.y + r.rangeFloat(0.1f, 0.2f), 0};
  const auto turn = static_cast<float>(r.rangeInt(0, 179));
  fx->Add_Spect_Attack_Effect(at, kind, Vec3{0, 0, turn});
}

// --------------------------------------------------------------------------- helpers

void Boss_Controller::setOnly(const char* trigger) {
  if (!ani) return;
  for (const char* t : kTriggers)
    if (std::string_view(t) != trigger) ani->resetTrigger(t);
  ani->setTrigger(trigger);
}

bool Boss_Controller::frozen() const { return game_Controll && game_Controll->isLost_Win; }

bool Boss_Controller::comboCinematic() const { return player_Contro && player_Contro->is_Combo_Active; }

void Boss_Controller::showEnergy() {
  if (boss_Power_Text) boss_Power_Text->text = std::to_string(current_Power_Enegi) + "%";
}

void Boss_Controller::playClip(std::size_t index) {
  if (!audi_Boss || index >= clip_Audi_Boss.size()) return;
  audi_Boss->clip = clip_Audi_Boss[index];
  audi_Boss->stop();
  audi_Boss->play();
}

void Boss_Controller::inspect(nlohmann::json& f) const {
  f["start_heath_Boss"] = start_heath_Boss;
  f["current_Heath_Boss"] = current_Heath_Boss;
  f["boss_Dame"] = boss_Dame;
  f["current_Power_Enegi"] = current_Power_Enegi;
  f["max_Power_Enegi"] = max_Power_Enegi;
  f["b_Incre_Power_Enegi"] = b_Incre_Power_Enegi;
  f["b_Combat_power_Value"] = b_Combat_power_Value;
  f["isBoss_begin"] = isBoss_begin;
  f["state_Boss_Player"] = state_Boss_Player;
  f["isAttack"] = isAttack;
  f["is_End_Attack"] = is_End_Attack;
  f["is_Kivar_Power"] = is_Kivar_Power;
  f["is_Boss_Defe"] = is_Boss_Defe;
  f["isHurt_Boss"] = isHurt_Boss;
  f["is_Fly_Hurt"] = is_Fly_Hurt;
  f["is_Boss_Dash"] = is_Boss_Dash;
  f["boss_is_Death"] = boss_is_Death;
  f["pool"] = ball_Object.size();
  f["is_Get_Combo_Player_Active"] = is_Get_Combo_Player_Active;
  f["number_Boss_Vector_Combo"] = number_Boss_Vector_Combo;
  f["player_Combo_2_Step"] = player_Combo_2_Step;
  f["random_Combo_3_Stage"] = random_Combo_3_Stage;
}

}  // namespace sky
