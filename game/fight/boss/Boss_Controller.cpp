// The boss's set-up, its facing and bounds, its sounds and shakes, and the helpers its other
// files share. The decision loop and the actions that follow it are in
// Boss_Controller_Decisions.cpp, blows, guard and death in Boss_Controller_Hits.cpp, and the
// boss's side of the special combo in combo/Boss_Controller_Combo.cpp.
#include "game/fight/boss/Boss_Controller.hpp"

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Look.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/core/CrossScene.hpp"
#include "game/core/GameSounds.hpp"
#include "game/fight/FightRules.hpp"
#include "game/fight/camera/BodyBounds.hpp"
#include "game/fight/camera/CameraShaker.hpp"
#include "game/fight/match/Fight_Opening.hpp"
#include "game/fight/match/GameController.hpp"
#include "game/fight/player/PlayerController.hpp"
#include "game/fight/shots/Ball_Skill_Controller.hpp"
#include "game/fight/shots/ProjectilePool.hpp"

namespace sky {

namespace {
// Energy each boss opens with, whatever its ceiling; Add_Ability_Boss applies it.
constexpr int kStartEnergy = 150;
constexpr int kEnergyBallPool = 6;
}  // namespace

// Built once, on the first call. The strings are the keys the methods are found by, odd spellings
// included, so renaming a member function does not rename its key.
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

// Finds the partners first, then builds the shots, then resets the fight state. Health, damage and
// energy are not set here; they come with Add_Ability_Boss. A partner that is not found leaves its
// pointer unset, which is why later methods test each one before use.
void Boss_Controller::awake() {
  Engine& e = engine();
  ani = gameObject().get<Animator>();
  audi_Boss = gameObject().get<AudioSource>();
  rb = gameObject().get<Body>();
  // Replaces whatever count the field held, and has to come before the pool below is built from
  // it.
  number_Ball_Skill = kEnergyBallPool;
  if (GameObject* g = e.findWithTag("GameController")) game_Controll = g->get<GameController>();
  hit_Attack_Effect_Contro = e.findWithTag("Effect_Combo_Tag");
  main_Camera_Pos = e.findWithTag("MainCamera");
  player_Object = e.findWithTag("Player");
  if (player_Object) {
    player_Contro = player_Object->get<PlayerController>();
    player_Ani = player_Object->get<Animator>();
  }
  // Needs main_Camera_Pos from the lookup above; with no camera the shaker is null and shake()
  // does nothing.
  camera_Boss_Shaker = main_Camera_Pos ? main_Camera_Pos->get<CameraShaker>() : nullptr;

  figure_Look = gameObject().get<Look>();

  // The shots wait hidden at the parking point until they are fired.
  ProjectilePool(ball_Object, ball_Con, score_Ball).build(e, name_Ball_Skill_2, number_Ball_Skill);
  // A template without a second skill leaves the name empty, and both the object and its
  // controller then stay as they were. Otherwise the one instance is parked and switched off here.
  if (!boss_Skill_2_Name.empty())
    boss_Skill_2_Object = e.instantiate(boss_Skill_2_Name, fight::kParking);
  if (boss_Skill_2_Object) {
    boss_Skill_2_Object->setActive(false);
    boss_Skill_2_Con = boss_Skill_2_Object->get<Ball_Skill_Controller>();
  }

  // With these values phase() reports Entrance until isBoss_begin turns true, and Walking right
  // after it, because is_Run_To_Player is set while isAttack is not.
  is_Run_To_Player = true;
  is_End_Attack = true;
  is_Lock_Angle = false;
  speed = 8;
  time_Wait_Attack = 0.3f;
  // isBoss_begin is the gate here: while it is false, mayAct() refuses every action.
  isAttack = is_Idle_Boss = is_Kivar_Power = isBoss_begin = entrance_Over = boss_is_Death = false;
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
  const LineUpScaleRow& scale = fight::inFlyArena(engine()) && game_Controll
                                    ? bossLineUpScale(game_Controll->score_Spawn_Boss_Challenger)
                                    : bossLineUpScale(1);
  start_heath_Boss = static_cast<int>(static_cast<float>(a) * scale.health);
  crossScene(engine()).boss_Dame = static_cast<int>(static_cast<float>(b) * scale.damage);

  b_Combat_power_Value = static_cast<int>(static_cast<float>(start_heath_Boss) * 1.5f) +
                         crossScene(engine()).boss_Dame * 91;
  if (B_Combat_Power) B_Combat_Power->text = std::to_string(b_Combat_power_Value);

  current_Power_Enegi = kStartEnergy;
  heath_Boss_Slider = healthBar;
  boss_Power_Text = B_Kivar_Power;
  showEnergy();

  b_Incre_Power_Enegi = bossChargeRate(max_Power_Enegi);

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
  const bool laterInLineUp = fight::inFlyArena(engine()) && game_Controll &&
                             game_Controll->score_Spawn_Boss_Challenger >= 2;
  if (laterInLineUp) {
    if (ani) ani->setTrigger("Boss_Kivar_Up");
  } else {
    entrance_Over = true;
    isBoss_begin = !Fight_Opening::holdsTheStart(engine());
    if (ani) ani->setTrigger("Is_Begin");
  }
  playClip(BossClip::Entrance);
}

// Opens the fight for both sides at once. Unlike the first boss's entrance, it does not ask
// Fight_Opening whether the start is being held.
void Boss_Controller::Boss_End_Kivar_Up() {
  if (player_Contro) player_Contro->is_Player_Begin = true;
  entrance_Over = isBoss_begin = true;
  if (ani) ani->setTrigger("Is_Begin");
}

// Adds 5 but stops at the ceiling: 348 of 350 becomes 350, not 353. The label is refreshed here
// because nothing redraws it when the number alone changes.
void Boss_Controller::Boss_Incret_Enegy_Every_Attack() {
  current_Power_Enegi = std::min(current_Power_Enegi + 5, max_Power_Enegi);
  showEnergy();
}

// The counterpart of startAction(). It leaves isAttack set, so phase() moves from Acting to
// CoolingDown and not straight to Ready. Clearing is_Lock_Angle lets fixedUpdate() turn the boss
// towards the player again in the fly arena.
void Boss_Controller::End_Attack() {
  setOnly("Idle");
  is_End_Attack = true;
  is_Lock_Angle = false;
}

// Lets the boss turn again while its action goes on, as is_End_Attack is left untouched.
void Boss_Controller::Add_Unlock_Angle() {
  is_Lock_Angle = false;
}

// Cuts the action short unless the player is in the hurt state of a normal attack. Without a
// player controller nothing is ended here.
void Boss_Controller::Check_Player_Hurt() {
  if (player_Contro && !player_Contro->is_Player_Hurt_Nomar_Attack) End_Attack();
}

// --------------------------------------------------------------------------- facing and bounds

void Boss_Controller::fixedUpdate() {
  const Vec3 own = gameObject().transform.localScale;
  if (is_Has_partical_Effect && kivar_Partial_Object)
    kivar_Partial_Object->transform.localScale = {1, own.y, 1};
  if (frozen() || boss_is_Death || !player_Object) return;
  const Vec3 me = gameObject().position();
  const Vec3 p = player_Object->position();
  if (fight::inGroundArena(engine())) {
    gameObject().transform.localScale = me.x >= p.x ? Vec3{1, 1, 1} : Vec3{-1, 1, 1};
  } else if (fight::inFlyArena(engine()) && !is_Lock_Angle) {
    angle = std::atan2(p.y - me.y, p.x - me.x) * kRadToDeg;
    gameObject().setEulerZ(angle);
    gameObject().transform.localScale = me.x >= p.x ? Vec3{-1, -1, 0} : Vec3{-1, 1, 0};
  }
}

// The boss never leaves the picture: on the ground within the arena's width and, rising or
// sinking, between the ground view's floor and the health panels, its drawn body (lying or
// standing) wholly between the picture's edges, the panels and the controls; in the fly arena it
// stays in view around the camera and between the floor and the ceiling.
void Boss_Controller::lateUpdate() {
  Vec3 at = gameObject().position();
  if (fight::inGroundArena(engine())) {
    const Look* look = gameObject().get<Look>();
    const float height =
        look ? look->param("height", fight::kTallestFigure) : fight::kTallestFigure;
    at.x = clampf(at.x, -fight::kGroundHalfWidth, fight::kGroundHalfWidth);
    // The special combo's cinematic throws it where it must go (the picture widens to follow).
    const bool thrown = is_Get_Combo_Player_Active || comboCinematic();
    if (!thrown) at.y = clampf(at.y, fight::kGroundFeetFloor, fight::groundFeetCeiling(height));
    at.z = 0;
    // Knocked down against a wall, its whole drawn body stops at the picture's edge; between
    // the special combo's flights it is kept in across too.
    if (!thrown)
      at = keptInSight(gameObject(), at, groundSight());
    else if (!is_Next_Combo)
      at.x = keptInSight(gameObject(), at, groundSight()).x;
    gameObject().setPosition(at);
  } else if (fight::inFlyArena(engine()) && (!boss_is_Death || comboCinematic())) {
    const float cx = main_Camera_Pos ? main_Camera_Pos->position().x : 0;
    at.x = clampf(at.x, cx - fight::kFlyHalfWidth, cx + fight::kFlyHalfWidth);
    at.y = clampf(at.y, fight::kFlyFloor, fight::kFlyCeiling);
    at.z = 0;
    gameObject().setPosition(at);
  }
}

void Boss_Controller::setVelocity(Vec2 v) {
  if (rb) rb->velocity = v;
}

// --------------------------------------------------------------------------- shakes and sounds

void Boss_Controller::shake(float power, float duration, float decay) {
  if (camera_Boss_Shaker) camera_Boss_Shaker->Begin_Camera_Shaker(power, duration, decay);
}

void Boss_Controller::Add_Camera_Shaker_Combo() {
  shake(0.15f, 0.1f, 4);
}
// A far longer shake than the combo's, 5 against 0.1, with a decay of 0.1 against 4.
void Boss_Controller::Add_KV_Shaker_Laght() {
  shake(0.2f, 5, 0.1f);
}
// Changes the running shaker directly and not through shake(), which would begin a new one.
void Boss_Controller::End_Camera_Shaker_Laght() {
  if (camera_Boss_Shaker) camera_Boss_Shaker->slowDow_Amorn_Shaker = 1000;
}
// This and the sound methods after it share one audio source through playClip(), so a new sound
// cuts off the one before it.
void Boss_Controller::Add_Sound_Punch_Boss_Attack() {
  playClip(BossClip::Punch);
}
void Boss_Controller::Add_Sound_Sword_Attack() {
  playClip(BossClip::Sword);
}
void Boss_Controller::Add_Sound_Boss_Skill_1() {
  playClip(BossClip::Skill1);
}
void Boss_Controller::Add_Sound_Boss_Tivra() {
  playClip(BossClip::Beam);
}
void Boss_Controller::Add_Sound_Combo() {
  playClip(BossClip::Combo);
}

// --------------------------------------------------------------------------- helpers

void Boss_Controller::setOnly(const char* trigger) {
  // A dead boss keeps its death clip (the story fall reports the win): the end of an earlier
  // action's clip must not cut it short. The special combo still moves a boss it has killed.
  if (boss_is_Death && !is_Get_Combo_Player_Active && !comboCinematic()) return;
  // Only the animation is held back for a dead boss. Callers such as End_Attack() and
  // startAction() change their flags whether or not the trigger was set.
  if (ani) ani->setTriggerExclusive(trigger);
}

// True once the match is decided. Without a game controller the boss counts as not frozen.
bool Boss_Controller::frozen() const {
  return game_Controll && game_Controll->isLost_Win;
}

bool Boss_Controller::comboCinematic() const {
  return player_Contro && player_Contro->is_Combo_Active;
}

// Ends only the sound and the particles of charging; is_Kivar_Power is not cleared here, so
// phase() can go on reporting Charging until that flag changes.
void Boss_Controller::stopChargeShow() {
  if (audi_Kivar_Boss) audi_Kivar_Boss->stop();
  if (kivar_Partial_Object)
    if (auto* ps = kivar_Partial_Object->get<ParticleSystem>()) ps->stop();
}

// Prints the energy figure itself with a percent sign, not its share of the ceiling: 150 of 300
// reads "150%".
void Boss_Controller::showEnergy() {
  if (boss_Power_Text) boss_Power_Text->text = std::to_string(current_Power_Enegi) + "%";
}

// The size test covers a template with too short a clip list: with eight clips, Guard at index 9
// is silent and nothing is read past the end. Stopping before playing restarts a clip that is
// still sounding.
void Boss_Controller::playClip(BossClip clip) {
  const auto index = static_cast<std::size_t>(clip);
  if (!audi_Boss || index >= clip_Audi_Boss.size()) return;
  audi_Boss->clip = clip_Audi_Boss[index];
  audi_Boss->stop();
  audi_Boss->play();
}

// Says nothing about an action already under way, a guard or a cool-down; those flags need their
// own test.
bool Boss_Controller::mayAct() const {
  return isBoss_begin && !frozen() && !boss_is_Death && !isHurt_Boss;
}

// Marks an action as begun and sets its cool-down length. It does not ask mayAct() itself.
// is_End_Attack stays false until something such as End_Attack() sets it, and until then phase()
// can report Acting.
void Boss_Controller::startAction(const char* trigger, float coolDown) {
  setOnly(trigger);
  isAttack = true;
  time_Wait_Attack = coolDown;
  is_End_Attack = false;
}

// Several flags can be set at once, so the order of the tests decides and the first match wins. A
// boss struck in mid-action reports Hurt although isAttack is still true, and one killed during
// the combo reports Dead, not ComboHeld. Moving a test changes what is reported for such overlaps.
BossPhase Boss_Controller::phase() const {
  if (boss_is_Death) return BossPhase::Dead;
  if (!isBoss_begin) return BossPhase::Entrance;
  if (is_Get_Combo_Player_Active || comboCinematic()) return BossPhase::ComboHeld;
  if (is_Boss_Defe) return BossPhase::Guarding;
  if (is_Fly_Hurt) return BossPhase::Flying;
  if (isHurt_Boss) return BossPhase::Hurt;
  if (is_Boss_Dash) return BossPhase::Dashing;
  if (is_Kivar_Power) return BossPhase::Charging;
  if (is_Idle_Boss) return BossPhase::Idling;
  if (isAttack) return is_End_Attack ? BossPhase::CoolingDown : BossPhase::Acting;
  if (is_Run_To_Player) return BossPhase::Walking;
  return BossPhase::Ready;
}

// The switch has no default, so a compiler that checks enum switches can point out a phase added
// without a name. The final "?" is for a value outside the enum.
const char* bossPhaseName(BossPhase phase) {
  switch (phase) {
    case BossPhase::Dead:
      return "dead";
    case BossPhase::Entrance:
      return "entrance";
    case BossPhase::ComboHeld:
      return "combo held";
    case BossPhase::Guarding:
      return "guarding";
    case BossPhase::Flying:
      return "flying";
    case BossPhase::Hurt:
      return "hurt";
    case BossPhase::Dashing:
      return "dashing";
    case BossPhase::Charging:
      return "charging";
    case BossPhase::Idling:
      return "idling";
    case BossPhase::Acting:
      return "acting";
    case BossPhase::CoolingDown:
      return "cooling down";
    case BossPhase::Walking:
      return "walking";
    case BossPhase::Ready:
      return "ready";
  }
  return "?";
}

void Boss_Controller::inspect(nlohmann::json& f) const {
  const auto vec = [](Vec3 v) { return nlohmann::json{v.x, v.y, v.z}; };
  f["phase"] = bossPhaseName(phase());
  // strength and energy
  f["start_heath_Boss"] = start_heath_Boss;
  f["current_Heath_Boss"] = current_Heath_Boss;
  f["boss_Dame"] = crossScene(engine()).boss_Dame;
  f["current_Power_Enegi"] = current_Power_Enegi;
  f["max_Power_Enegi"] = max_Power_Enegi;
  f["b_Incre_Power_Enegi"] = b_Incre_Power_Enegi;
  f["raw_Current_Power_Enegi"] = raw_Current_Power_Enegi;
  f["b_Combat_power_Value"] = b_Combat_power_Value;
  // set on the template
  f["distance_Attack"] = distance_Attack;
  f["skill_1_Distan_Need"] = skill_1_Distan_Need;
  f["skill_1_2_Distan_Need"] = skill_1_2_Distan_Need;
  f["is_Has_partical_Effect"] = is_Has_partical_Effect;
  f["clip_Audi_Boss"] = clip_Audi_Boss;
  f["name_Ball_Skill_2"] = name_Ball_Skill_2;
  f["boss_Skill_2_Name"] = boss_Skill_2_Name;
  // decisions
  f["speed"] = speed;
  f["distan"] = distan;
  f["state_Boss_Player"] = state_Boss_Player;
  f["is_Run_To_Player"] = is_Run_To_Player;
  f["isAttack"] = isAttack;
  f["is_End_Attack"] = is_End_Attack;
  f["timeAttack"] = timeAttack;
  f["time_Wait_Attack"] = time_Wait_Attack;
  f["time_Random_Wait_Skill_1"] = time_Random_Wait_Skill_1;
  f["time_Random_Wait_Skill_2"] = time_Random_Wait_Skill_2;
  f["is_Idle_Boss"] = is_Idle_Boss;
  f["time_Idle_Boss"] = time_Idle_Boss;
  f["random_Idle_Boss"] = random_Idle_Boss;
  f["time_Random_Idle"] = time_Random_Idle;
  f["is_Kivar_Power"] = is_Kivar_Power;
  f["is_Lock_Angle"] = is_Lock_Angle;
  f["angle"] = angle;
  f["isBoss_begin"] = isBoss_begin;
  f["number_Blade_Attack"] = number_Blade_Attack;
  f["current_Number_Blade_Attack"] = current_Number_Blade_Attack;
  f["boss_is_Death"] = boss_is_Death;
  // damage, guard, flight
  f["is_Boss_Defe"] = is_Boss_Defe;
  f["defe_Random_Score"] = defe_Random_Score;
  f["isHurt_Boss"] = isHurt_Boss;
  f["hurt_Ani_Score"] = hurt_Ani_Score;
  f["is_Fly_Hurt"] = is_Fly_Hurt;
  f["hurt_Vector_X"] = hurt_Vector_X;
  f["hurt_Vector_Y"] = hurt_Vector_Y;
  f["fly_Vector"] = vec(fly_Vector);
  f["is_Boss_Dash"] = is_Boss_Dash;
  // the special combo
  f["is_Get_Combo_Player_Active"] = is_Get_Combo_Player_Active;
  f["is_Next_Combo"] = is_Next_Combo;
  f["is_Begin_Combo"] = is_Begin_Combo;
  f["begin_Combo_Vector"] = vec(begin_Combo_Vector);
  f["combo_Vector"] = vec(combo_Vector);
  f["speed_Combo"] = speed_Combo;
  f["number_Boss_Vector_Combo"] = number_Boss_Vector_Combo;
  f["player_Left_Or_Right"] = player_Left_Or_Right;
  f["player_Combo_2_Step"] = player_Combo_2_Step;
  f["pos_Combo2"] = vec(pos_Combo2);
  f["random_Combo_3_Stage"] = random_Combo_3_Stage;
  // projectiles
  f["number_Ball_Skill"] = number_Ball_Skill;
  f["pool"] = ball_Object.size();
  f["score_Ball"] = score_Ball;
  f["boss_Skill_2_Object"] = boss_Skill_2_Object ? boss_Skill_2_Object->name : "";
}

}  // namespace sky
