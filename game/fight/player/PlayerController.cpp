#include "game/fight/player/PlayerController.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/render/Look.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/core/GameSounds.hpp"
#include "game/core/LevelController.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/fight/shots/Ball_Skill_Controller.hpp"
#include "game/fight/boss/Boss_Controller.hpp"
#include "game/fight/camera/CameraShaker.hpp"
#include "game/fight/combo/Combo_Scenes_Controll.hpp"  // special combo
#include "game/fight/effects/Effect_Controller.hpp"
#include "game/fight/match/FightTemplates.hpp"
#include "game/fight/match/GameController.hpp"
#include "game/fight/match/SelectedFighter.hpp"
#include "game/fight/player/PlayerTables.hpp"

namespace sky {

namespace {
// Where every object out of play waits, far outside both arenas.
constexpr Vec3 kParking{100, 100, 0};

// Energy gained per frame of charging.
float chargeRate(int capacity, int manaLevel, int fighterLevel) {
  return (static_cast<float>(capacity) - 250.f) / 500.f + 1.f +
         (static_cast<float>(manaLevel + 10 * fighterLevel) / 5.f) * 0.002f;
}

const FighterFightRow* fighterRow(int index) {
  return index >= 1 && index <= keys::kFighterCount ? &kFighterFight[index - 1] : nullptr;
}
}  // namespace

const MethodTable& PlayerController::methodTable() {
  static const MethodTable table =
      Methods<PlayerController>("PlayerController")
          .add("Get_Ability_Player", &PlayerController::Get_Ability_Player)
          .add("Load_Begin_Player_Active", &PlayerController::Load_Begin_Player_Active)
          .add("Attack_Combo_Player", &PlayerController::Attack_Combo_Player)
          .add("Dash_Player", &PlayerController::Dash_Player)
          .add("Skill_1", &PlayerController::Skill_1)
          .add("Skill_2", &PlayerController::Skill_2)
          .add("Skill_3", &PlayerController::Skill_3)
          .add("Click_JoyStick", &PlayerController::Click_JoyStick)
          .add("Start_Defen_Player", &PlayerController::Start_Defen_Player)
          .add("End_Defen_Player", &PlayerController::End_Defen_Player)
          .add("Start_Kivar_Power", &PlayerController::Start_Kivar_Power)
          .add("End_Kivar_Power", &PlayerController::End_Kivar_Power)
          .add("Kivar_Power_Level_Up", &PlayerController::Kivar_Power_Level_Up)
          .add("Add_Spect_Combo_Player_Boss", &PlayerController::Add_Spect_Combo_Player_Boss)
          .add("Player_Incret_Enegy_Every_Attack",
               &PlayerController::Player_Incret_Enegy_Every_Attack)
          .add("Force_When_Spec_Hit", &PlayerController::Force_When_Spec_Hit)
          .add("Add_Ball_Skill", &PlayerController::Add_Ball_Skill)
          .add("Add_Nvik_Boom", &PlayerController::Add_Nvik_Boom)
          .add("Check_Combo_2", &PlayerController::Check_Combo_2)
          .add("Check_Combo_3", &PlayerController::Check_Combo_3)
          .add("Check_Combo_4", &PlayerController::Check_Combo_4)
          .add("End_Attack_4", &PlayerController::End_Attack_4)
          .add("End_Dash", &PlayerController::End_Dash)
          .add("Check_Spect_Combo_Player_Boss", &PlayerController::Check_Spect_Combo_Player_Boss)
          .add("EndSkill", &PlayerController::EndSkill)
          .add("Check_Idle_Animation", &PlayerController::Check_Idle_Animation)
          .add("Check_Kivar_Level_Up", &PlayerController::Check_Kivar_Level_Up)
          .add("Add_Idle_New_Kivar", &PlayerController::Add_Idle_New_Kivar)
          .add("Show_Kivar_Effect", &PlayerController::Show_Kivar_Effect)
          .add("Player_End_Hurt_Combo", &PlayerController::Player_End_Hurt_Combo)
          .add("Check_Health_Player", &PlayerController::Check_Health_Player)
          .add("Add_velocity_Zero_Death", &PlayerController::Add_velocity_Zero_Death)
          .add("Add_Sound_Summon_Player", &PlayerController::Add_Sound_Summon_Player)
          .add("Add_Sound_Skill_Combo", &PlayerController::Add_Sound_Skill_Combo)
          .add("Add_Sound_Skill_2", &PlayerController::Add_Sound_Skill_2)
          .add("Add_Exploy_Effect", &PlayerController::Add_Exploy_Effect)
          .add("Add_Sound_Tivra_Combo", &PlayerController::Add_Sound_Tivra_Combo)
          .add("Add_Sound_Tivra", &PlayerController::Add_Sound_Tivra)
          .add("Add_Sound_Punch_Combo", &PlayerController::Add_Sound_Punch_Combo)
          .add("Add_Sound_Punch_Hit", &PlayerController::Add_Sound_Punch_Hit)
          .add("Add_Sound_Sword_Hit", &PlayerController::Add_Sound_Sword_Hit)
          .add("Add_Sound_Combo_Kivar", &PlayerController::Add_Sound_Combo_Kivar)
          .add("Add_Camera_Shaker_Small", &PlayerController::Add_Camera_Shaker_Small)
          .add("Add_Camera_Shaker_Laght", &PlayerController::Add_Camera_Shaker_Laght)
          .add("Add_KV_Shaker_Laght", &PlayerController::Add_KV_Shaker_Laght)
          .add("Add_Endless_Shaker_Small", &PlayerController::Add_Endless_Shaker_Small)
          .add("End_Camera_Shaker_Laght", &PlayerController::End_Camera_Shaker_Laght)
          // ==== special combo ====
          .add("Add_Combo_1_Animation", &PlayerController::Add_Combo_1_Animation)
          .add("Add_next_Step_Combo", &PlayerController::Add_next_Step_Combo)
          .add("Combo_1_4_TranSlate", &PlayerController::Combo_1_4_TranSlate)
          .add("Add_Punch_Effect", &PlayerController::Add_Punch_Effect)
          .add("Add_Effect", &PlayerController::Add_Effect)
          .add("Add_Sword_Poldar_Effect_Combo_1", &PlayerController::Add_Sword_Poldar_Effect_Combo_1)
          .add("EndCombo", &PlayerController::EndCombo)
          .add("Add_Combo_2_Animation", &PlayerController::Add_Combo_2_Animation)
          .add("Combo_2_Add_Player_poss", &PlayerController::Combo_2_Add_Player_poss)
          .add("Combo_2_Boss_Hit", &PlayerController::Combo_2_Boss_Hit)
          .add("Combo_2_End_State_1", &PlayerController::Combo_2_End_State_1)
          .add("Combo_2_End_State_2", &PlayerController::Combo_2_End_State_2)
          .add("Combo_2_End_State_3", &PlayerController::Combo_2_End_State_3)
          .add("End_Combo_3_Stage_1", &PlayerController::End_Combo_3_Stage_1)
          .add("End_Combo_3_Stage_2", &PlayerController::End_Combo_3_Stage_2)
          .add("End_Combo_3_Stage_3", &PlayerController::End_Combo_3_Stage_3)
          .add("End_Combo_3_Stage_4", &PlayerController::End_Combo_3_Stage_4)
          .add("Set_Time_Wait_Death_Boss_Combo", &PlayerController::Set_Time_Wait_Death_Boss_Combo)
          // ==== end of special combo ====
          .build();
  return table;
}

void PlayerController::awake() {
  Engine& e = engine();
  ani = gameObject().get<Animator>();
  rb = gameObject().get<Body>();
  audi = gameObject().get<AudioSource>();
  game_Object = e.findWithTag("GameController");
  gameControll = game_Object ? game_Object->get<GameController>() : nullptr;
  main_Cam_object = e.findWithTag("MainCamera");
  camera_Shaker = main_Cam_object ? main_Cam_object->get<CameraShaker>() : nullptr;
  effect_Combo_Obj = e.findWithTag("Effect_Combo_Tag");
  effect_Combo_Control = effect_Combo_Obj ? effect_Combo_Obj->get<Effect_Controller>() : nullptr;

  character_Selected = fight::selectedFighter(e.store()).fights;  // off the roster: fighter 1
  dressFighter(gameObject(), character_Selected);
  if (const FighterFightRow* row = fighterRow(character_Selected)) {
    ball_Skill_Peafabs = row->projectile;
    combo_Position = {row->comboPositionX, 0, 0};
    if (row->bigBlast) {
      nvik_Boom_Peafabs = kBigBlastTemplate;
      nvik_Boom_Object = e.instantiate(nvik_Boom_Peafabs, kParking);
      if (nvik_Boom_Object) {
        nvik_Boom_Contro = nvik_Boom_Object->get<Ball_Skill_Controller>();
        nvik_Boom_Object->setActive(false);  // waits hidden until fired
      }
    }
  }
  buildProjectilePool();

  isTime_Spect_Combo = true;  // the special combo starts the fight cooling down
  isDash_Active = isTime_Skill_1 = isTime_Skill_2 = isTime_Skill_3 = isTime_Dash = false;
  is_Combo_Active = is_Player_Angle_Lock = is_Player_Hurt_Nomar_Attack = false;
  is_Player_Defe = is_Player_Fly_Hurt = is_Player_Kivar_Power = false;
  isAttack_Combo = isAttack_NextCombo = isAttack_LastCombo = false;
  p_Hurt_Ani_Score = score_Attack = score_Ball = 0;

  Time_Spect_Combo = 5;
  moveSpeed = 8;
  time_Skill_1 = 5;
  time_Skill_2 = 7;
  time_Skill_3 = 10;
  time_Dash = 1;

  Get_Ability_Player();

  int_Time_Skill_For_Active = {0, 0, 0, 0, 0};
  time_Skill_for_Active = {time_Skill_1, time_Skill_2, time_Skill_3, time_Dash, Time_Spect_Combo};

  player_Combo = 0;
  isSkill = is_Player_Hurt = is_Player_Death = is_Player_Begin = false;
}

// Without a projectile template (a fighter index outside 1..12) there is no pool to build; the
// fighter then simply fires nothing.
void PlayerController::buildProjectilePool() {
  ball_Object.clear();
  ball_Con.clear();
  if (ball_Skill_Peafabs.empty()) return;
  for (int i = 0; i < number_Ball_Skill; ++i) {
    GameObject* ball = engine().instantiate(ball_Skill_Peafabs, kParking);
    if (!ball) continue;
    ball_Object.push_back(ball);
    ball_Con.push_back(ball->get<Ball_Skill_Controller>());
    ball->setActive(false);  // parked balls wait hidden
  }
}

void PlayerController::start() {
  const float volume = storedVolume(engine());
  if (audi) audi->setVolume(volume);
  if (kivar_Power_Audi) kivar_Power_Audi->setVolume(volume);
}

void PlayerController::Get_Ability_Player() {
  Load_Level_Ablity();
  Load_Kivar_Animation();
  incre_Power_Enegi = chargeRate(p_Max_Power_Enegi, current_Mana_Level, character_Level);
  Add_Level_Health();
  Add_Level_Mana();
  Add_Level_Dame();
  Add_Level_Skill_1();
  Add_Level_Skill_2();
  Add_Level_Skill_3();
  Add_Level_Spect_Skill();

  if (current_Kiva_Level > 0) {
    if (kivar_Button) kivar_Button->interactable = true;
    if (kivar_Image) kivar_Image->sprite = kivar_Unlock_Image;
  }

  current_Player_Health = start_Health;
  current_Dame_Player = start_Dame_Player;
  if (const FighterFightRow* row = fighterRow(character_Selected)) {
    if (row->formLabel && kivar_Text) kivar_Text->text = row->formLabel;
    current_Player_Health = start_Health + row->healthBonus;
    current_Dame_Player = row->dameFactor * start_Dame_Player;
  }

  // A fight offers at most the four highest forms unlocked.
  score_Level_Kivar = std::max(0, current_Kiva_Level - 4);

  if (slider_Player_Health) {
    slider_Player_Health->maxValue = static_cast<float>(current_Player_Health);
    slider_Player_Health->value = static_cast<float>(current_Player_Health);
  }
  Set_Total_Combat_Power();
}

void PlayerController::Load_Level_Ablity() {
  if (!fighterRow(character_Selected)) return;
  const KeyValueStore& store = engine().store();
  auto read = [&](keys::FighterKey k) {
    return store.getInt(*keys::fighter(character_Selected, k));
  };
  using K = keys::FighterKey;
  current_Health_Level = read(K::HEALTH);
  current_Mana_Level = read(K::MANA);
  current_Dame_Level = read(K::DAME);
  current_Skill_1_Level = read(K::SKILL_1);
  current_Skill_2_Level = read(K::SKILL_2);
  current_Skill_3_Level = read(K::SKILL_3);
  current_Combo_Level = read(K::COMBO);
  current_Kiva_Level = read(K::KIVA_LEVEL);
  character_Level = read(K::LEVEL);
  // Fighters 5 to 12 store 1 for their base form (0 means not yet unlocked).
  if (character_Selected >= 5) current_Kiva_Level -= 1;
}

void PlayerController::Load_Kivar_Animation() {
  const FighterFightRow* row = fighterRow(character_Selected);
  if (!row) return;
  if (ani)
    ani->setController(std::string("Player_Animation/") + row->animFolder + "/" + row->animFile);
  p_Max_Power_Enegi = row->maxPowerEnegi;
}

void PlayerController::Add_Level_Health() {
  start_Health = 30 * current_Health_Level + 150 * character_Level + 700;
}

void PlayerController::Add_Level_Dame() {
  start_Dame_Player = 40 * character_Level + 2 * current_Dame_Level + 30;
}

// Every fight starts with 150 energy, whatever the capacity.
void PlayerController::Add_Level_Mana() {
  p_Current_Power_Enegi = 150;
  if (player_Power_Text) player_Power_Text->text = std::to_string(p_Current_Power_Enegi) + "%";
}

namespace {
bool inUpgradeRange(int level) {
  return level >= 0 && level <= 6;
}

void unlockSkill(Button* button, Image* image) {
  if (button) button->interactable = true;
  if (image) {
    image->setEnabled(true);
    image->color = Color{1, 1, 1, 1};
  }
}
}  // namespace

void PlayerController::Add_Level_Skill_1() {
  if (current_Skill_1_Level >= 1 && current_Skill_1_Level <= 6)
    time_Skill_1 = kSkill1Seconds[current_Skill_1_Level];
}

void PlayerController::Add_Level_Skill_2() {
  if (!inUpgradeRange(current_Skill_2_Level)) return;
  time_Skill_2 = kSkill2Seconds[current_Skill_2_Level];
  if (current_Skill_2_Level >= 1) unlockSkill(skill_2_3_Button[0], skill_2_3_Image[0]);
}

void PlayerController::Add_Level_Skill_3() {
  if (!inUpgradeRange(current_Skill_3_Level)) return;
  time_Skill_3 = kSkill3Seconds[current_Skill_3_Level];
  if (current_Skill_3_Level >= 1) unlockSkill(skill_2_3_Button[1], skill_2_3_Image[1]);
}

void PlayerController::Add_Level_Spect_Skill() {
  if (current_Combo_Level >= 1 && current_Combo_Level <= 6)
    Time_Spect_Combo = kSpectComboSeconds[current_Combo_Level];
}

void PlayerController::Set_Total_Combat_Power() {
  combat_power_Value = 150 * current_Health_Level + 180 * current_Mana_Level +
                       260 * current_Dame_Level + 1550 * character_Level;
  if (combat_power_Text) combat_power_Text->text = std::to_string(combat_power_Value);
}

void PlayerController::Load_Boss_Tag(GameObject* boss) {
  boss_Object = boss;
  boss_Comtroll = boss ? boss->get<Boss_Controller>() : nullptr;
  boss_Ani = boss ? boss->get<Animator>() : nullptr;
  // ==== special combo: the cinematic follows the same boss ====
  if (auto* scenes = cb_Scenes_Controll ? cb_Scenes_Controll->get<Combo_Scenes_Controll>() : nullptr)
    scenes->Start_Combo_Scenes(boss);
}

void PlayerController::Load_Begin_Player_Active() {
  if (ani) ani->setTrigger("Summon_Player");
  is_Player_Begin = true;
}

// ------------------------------------------------------------------------------------ the fight

namespace {
constexpr int kFlyArena = 1;
constexpr int kGroundArena = 2;
int arena() {
  return LevelController::number_Fly_Or_Nomar_Or_BossTown;
}

// The ground dash runs at five times the walking speed.
constexpr float kDashSpeedFactor = 5;
// A knock-down throws the fighter along the ground; a fly-arena knock-back sends it flying.
constexpr float kThrowSpeed = 15;
constexpr float kKnockBackSpeed = 25;
// A fighter killed in the sky sinks to the bottom of the arena before the loss is shown.
constexpr float kSinkSpeed = 10;
constexpr float kFlyFloor = -6.8f;

// Where the fighter may stand, by arena.
struct Bounds {
  float minX, maxX, minY, maxY;
};
constexpr Bounds kGroundBounds{-11.2f, 11.2f, -100, 100};
constexpr Bounds kFlyBounds{-15.5f, 15.5f, -6.8f, 7.6f};

// Energy prices of the actions.
constexpr int kDashCost = 10;
constexpr int kSkillCost[3] = {50, 100, 150};
constexpr int kGuardMinimum = 10;  // a guard needs more than 9 energy to go up
constexpr int kHitEnergy = 5;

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

// Triggers of actions that a hit or a death must not let play afterwards.
constexpr const char* kActionTriggers[] = {"Attack 1", "Attack 2", "Attack 3",   "Attack 4",
                                           "Dash",     "Skill_1",  "Skill_2",    "Skill_3",
                                           "Idle",     "Defe",     "Kivar_Power"};
}  // namespace

bool PlayerController::fightHeld() const {
  return gameControll && gameControll->isLost_Win;
}

bool PlayerController::isFree() const {
  return !fightHeld() && !is_Player_Death && is_Player_Begin && !is_Player_Hurt && !isSkill &&
         !isAttack_Combo;
}

void PlayerController::showEnergy() {
  if (player_Power_Text) player_Power_Text->text = std::to_string(p_Current_Power_Enegi) + "%";
}

void PlayerController::setVelocity(Vec2 v) {
  if (rb) rb->velocity = v;
}

void PlayerController::playClip(std::size_t index) {
  if (!audi || index >= clip_Audi.size()) return;
  audi->clip = clip_Audi[index];
  audi->loop = false;
  audi->stop();
  audi->play();
}

void PlayerController::shake(float power, float duration, float slowDown) {
  if (camera_Shaker) camera_Shaker->Begin_Camera_Shaker(power, duration, slowDown);
}

void PlayerController::clearActionTriggers() {
  if (!ani) return;
  for (const char* t : kActionTriggers) ani->resetTrigger(t);
}

// An action started from rest replaces whatever trigger is still pending: an "Idle" left by the
// clip that just ended would otherwise cut the new clip short before its events, and the
// fighter would wait for ever for an end that never comes.
void PlayerController::startClip(const char* trigger) {
  if (!ani) return;
  clearActionTriggers();
  ani->setTrigger(trigger);
}

// The figure's aura: the form's own, or brighter while charging.
void PlayerController::setAuraLook(float strength) {
  if (auto* look = gameObject().get<Look>()) look->params["aura"] = strength;
}

// --------------------------------------------------------------------- every frame

void PlayerController::update() {
  if (arena() == kFlyArena && is_Player_Death) deathDescent();
  if (fightHeld() || is_Player_Death || !is_Player_Begin) return;
  if (is_Player_Kivar_Power) {
    // Charging gains per frame; with game time stopped (pause) nothing is gained.
    if (engine().time().deltaTime > 0) chargeStep();
    return;
  }
  runCoolDowns();
  if (is_Player_Hurt || isSkill || isAttack_Combo) return;
  move();
}

void PlayerController::runCoolDowns() {
  bool* flags[5] = {&isTime_Skill_1, &isTime_Skill_2, &isTime_Skill_3, &isTime_Dash,
                    &isTime_Spect_Combo};
  Image* images[5] = {skill_1_Image, skill_2_Image, skill_3_Image, dash_Image, spect_Combo_Image};
  const float lengths[5] = {time_Skill_1, time_Skill_2, time_Skill_3, time_Dash, Time_Spect_Combo};
  const float dt = engine().time().deltaTime;
  for (std::size_t i = 0; i < 5; ++i) {
    if (!*flags[i]) continue;
    // The fill is kept here as well, so a missing image never keeps an action locked.
    coolFill_[i] = std::min(1.f, coolFill_[i] + (lengths[i] > 0 ? dt / lengths[i] : 1.f));
    if (images[i]) images[i]->fillAmount = coolFill_[i];
    time_Skill_for_Active[i] -= dt;
    int_Time_Skill_For_Active[i] = static_cast<int>(time_Skill_for_Active[i]);
    Text* text = text_Time_Skill_For_Active[i];
    if (text) text->text = std::to_string(int_Time_Skill_For_Active[i]);
    if (coolFill_[i] >= 1) {
      *flags[i] = false;
      if (text) text->gameObject().setActive(false);
      if (i == 4 && spect_Combo_Aura) spect_Combo_Aura->setTrigger("Level_2");
    }
  }
}

void PlayerController::startCoolDown(int slot) {
  bool* flags[5] = {&isTime_Skill_1, &isTime_Skill_2, &isTime_Skill_3, &isTime_Dash,
                    &isTime_Spect_Combo};
  Image* images[5] = {skill_1_Image, skill_2_Image, skill_3_Image, dash_Image, spect_Combo_Image};
  const float lengths[5] = {time_Skill_1, time_Skill_2, time_Skill_3, time_Dash, Time_Spect_Combo};
  const auto i = static_cast<std::size_t>(slot);
  *flags[i] = true;
  coolFill_[i] = 0;
  if (images[i]) images[i]->fillAmount = 0;
  time_Skill_for_Active[i] = lengths[i];
  int_Time_Skill_For_Active[i] = static_cast<int>(lengths[i]);
  if (Text* text = text_Time_Skill_For_Active[i]) {
    text->text = std::to_string(int_Time_Skill_For_Active[i]);
    text->gameObject().setActive(true);
  }
}

void PlayerController::move() {
  Input& in = engine().input();
  const float h = in.axis("Horizontal"), v = in.axis("Vertical");
  const float dt = engine().time().deltaTime;
  Vec3 p = gameObject().position();
  p = p + Vec3{h * moveSpeed * dt, v * moveSpeed * dt, 0};
  gameObject().setPosition(p);

  horizontal_Value = std::fabs(h);
  vertical_Value = std::fabs(v);
  player_Pos_horizontal_B = h;
  if (!ani) return;
  if (horizontal_Value <= vertical_Value) {
    ani->setInteger("Run", 1);
    player_Pos_horizontal_A = h;
  } else {
    const float d = player_Pos_horizontal_B - player_Pos_horizontal_A;
    const float bossX = boss_Object ? boss_Object->position().x : 0;
    // 0 runs toward the boss, 2 backs away from it.
    if (p.x <= bossX)
      ani->setInteger("Run", d > 0 ? 0 : 2);
    else
      ani->setInteger("Run", d > 0 ? 2 : 0);
  }
}

void PlayerController::chargeStep() {
  if (p_Max_Power_Enegi < p_Current_Power_Enegi) {
    End_Kivar_Power();
    p_Current_Power_Enegi = p_Max_Power_Enegi;
  } else {
    raw_P_Current_Power_enegi += incre_Power_Enegi;
    p_Current_Power_Enegi = static_cast<int>(raw_P_Current_Power_enegi);
  }
  showEnergy();
}

void PlayerController::fixedUpdate() {
  if (fightHeld() || is_Player_Death || is_Player_Hurt || !boss_Object) return;
  faceBoss();
}

// The fighter's pictures face left at a positive x scale.
void PlayerController::faceBoss() {
  Transform& t = gameObject().transform;
  const Vec3 me = gameObject().position(), boss = boss_Object->position();
  if (arena() == kGroundArena) {
    t.localScale = me.x > boss.x ? Vec3{1, 1, 1} : Vec3{-1, 1, 1};
  } else if (arena() == kFlyArena && !is_Player_Angle_Lock) {
    angle = std::atan2(boss.y - me.y, boss.x - me.x) * kRadToDeg;
    t.localEulerZ = angle;
    // Flipped upright whichever way it points, so it never shows upside down.
    const float s = me.x - boss.x >= 0 ? -1.f : 1.f;
    t.localScale = {-1, s, 0};
    if (partival_Effect) partival_Effect->gameObject().transform.localScale = {1, s, 1};
  }
}

void PlayerController::lateUpdate() {
  const Bounds* b = arena() == kGroundArena ? &kGroundBounds
                    : arena() == kFlyArena  ? &kFlyBounds
                                            : nullptr;
  Vec3 p = gameObject().position();
  if (b) p = {clampf(p.x, b->minX, b->maxX), clampf(p.y, b->minY, b->maxY), 0};
  p.z = 0;
  gameObject().setPosition(p);
}

// --------------------------------------------------------------------- buttons

void PlayerController::Click_JoyStick() {
  if (boss_Object)
    sosanh_Pos_Boss_Vs_Player_Pos_X = gameObject().position().x - boss_Object->position().x;
}

void PlayerController::Attack_Combo_Player() {
  // A chain under way does not block the button: the press is buffered for the next hit.
  if (fightHeld() || is_Player_Death || !is_Player_Begin || is_Player_Hurt || isSkill) return;
  setVelocity({});
  if (!isAttack_Combo) {
    isAttack_Combo = true;
    if (ani) ani->setTrigger("Attack 1");
    is_Player_Angle_Lock = true;
    return;
  }
  // At most one press is kept per hit.
  if (!isAttack_NextCombo) {
    if (score_Attack == 0) score_Attack = 1;
  } else if (!isAttack_LastCombo) {
    if (score_Attack == 1) score_Attack = 2;
  } else if (score_Attack == 2) {
    score_Attack = 3;
  }
}

void PlayerController::Check_Combo_2() {
  if (score_Attack == 1) {
    if (ani) ani->setTrigger("Attack 2");
    isAttack_NextCombo = true;
  } else if (score_Attack == 0) {
    isSkill = true;  // the chain stops here; input waits for the clip's end
  }
}

void PlayerController::Check_Combo_3() {
  if (score_Attack == 2) {
    if (ani) ani->setTrigger("Attack 3");
    isAttack_LastCombo = true;
  } else if (score_Attack == 1) {
    isSkill = true;
  }
}

void PlayerController::Check_Combo_4() {
  if (score_Attack == 3) {
    if (ani) ani->setTrigger("Attack 4");
  } else if (score_Attack == 2) {
    isSkill = true;
  }
}

void PlayerController::End_Attack_4() {
  isSkill = false;
  isAttack_Combo = isAttack_NextCombo = isAttack_LastCombo = false;
  if (ani) ani->setTrigger("Idle");
  score_Attack = 0;
  is_Player_Angle_Lock = false;
}

void PlayerController::Check_Idle_Animation() {
  is_Player_Angle_Lock = is_Player_Hurt = false;
  isAttack_Combo = isAttack_NextCombo = isAttack_LastCombo = false;
  is_Player_Fly_Hurt = isSkill = false;
  player_Combo = 0;
  score_Attack = 0;
  setVelocity({});
}

void PlayerController::Dash_Player() {
  if (!isFree() || isTime_Dash || p_Current_Power_Enegi < kDashCost) return;
  p_Current_Power_Enegi -= kDashCost;
  showEnergy();
  setVelocity({});
  isSkill = true;
  startCoolDown(3);
  isDash_Active = true;
  if (dash_Trail) dash_Trail->play();
  if (arena() == kGroundArena) {
    startClip("Dash");
    const float dir = player_Pos_horizontal_B - player_Pos_horizontal_A > 0 ? 1.f : -1.f;
    setVelocity({dir * moveSpeed * kDashSpeedFactor, 0});
  } else if (arena() == kFlyArena) {
    // The fly dash is a jump to the boss while the fight holds still.
    if (gameControll) gameControll->isLost_Win = true;
    startClip("Begin_Spect_Combo");
  }
  playClip(1);
}

void PlayerController::End_Dash() {
  if (dash_Trail) dash_Trail->stop();
  setVelocity({});
  isSkill = false;
  isDash_Active = false;
  if (ani) ani->setTrigger("Idle");
}

void PlayerController::Check_Spect_Combo_Player_Boss(int) {
  // ==== special combo: without a fly dash under way this is the combo's jump to the boss ====
  if (!isDash_Active) return startSpectCombo();
  if (dash_Trail) dash_Trail->stop();
  if (gameControll) gameControll->isLost_Win = false;
  isDash_Active = false;
  if (ani) ani->setTrigger("Idle");
  setVelocity({});
  isSkill = false;
  if (!boss_Object) return;
  // Land next to the boss, on the side that keeps the fighter inside the arena.
  Random& r = engine().random();
  const Vec3 b = boss_Object->position();
  float dx = 0, dy = 0;
  if (b.x >= -13 && b.x <= 13) {
    dx = r.rangeFloat(-1.5f, 1.5f);
    dy = b.y < -5  ? r.rangeFloat(0, 1.5f)
         : b.y > 6 ? r.rangeFloat(-1.5f, 0)
                   : r.rangeFloat(-1.5f, 1.5f);
  } else if (b.x < -13) {
    dx = r.rangeFloat(0, 1.5f);
    dy = r.rangeFloat(-1.5f, 1.5f);
  } else {
    dx = r.rangeFloat(-1.5f, 0);
    dy = r.rangeFloat(-1.5f, 1.5f);
  }
  gameObject().setPosition({b.x + dx, b.y + dy, 0});
}

void PlayerController::Skill_1() {
  if (!isFree() || isTime_Skill_1 || p_Current_Power_Enegi < kSkillCost[0]) return;
  p_Current_Power_Enegi -= kSkillCost[0];
  showEnergy();
  setVelocity({});
  isSkill = true;
  startCoolDown(0);
  is_Player_Angle_Lock = true;
  startClip("Skill_1");
}

void PlayerController::Skill_2() {
  if (!isFree() || isTime_Skill_2 || p_Current_Power_Enegi < kSkillCost[1]) return;
  p_Current_Power_Enegi -= kSkillCost[1];
  showEnergy();
  setVelocity({});
  isSkill = true;
  startCoolDown(1);
  if (arena() == kFlyArena || arena() == kGroundArena) startClip("Skill_2");
}

void PlayerController::Skill_3() {
  if (!isFree() || isTime_Skill_3 || p_Current_Power_Enegi < kSkillCost[2]) return;
  p_Current_Power_Enegi -= kSkillCost[2];
  showEnergy();
  setVelocity({});
  isSkill = true;
  startCoolDown(2);
  is_Player_Angle_Lock = true;
  startClip("Skill_3");
  shake(0.15f, 0.2f, 0.15f);
}

void PlayerController::EndSkill() {
  if (ani) ani->setTrigger("Idle");
  isSkill = false;
  is_Player_Angle_Lock = false;
}

// --------------------------------------------------------------------- guard

void PlayerController::Start_Defen_Player() {
  if (fightHeld() || is_Player_Death || is_Player_Hurt || isSkill || isAttack_Combo ||
      p_Current_Power_Enegi < kGuardMinimum)
    return;
  setVelocity({});
  isSkill = true;
  is_Player_Defe = true;
  if (ani) {
    ani->setInteger("Run", 3);
    startClip("Defe");
  }
}

void PlayerController::End_Defen_Player() {
  if (!is_Player_Defe) return;
  is_Player_Defe = false;
  if (ani) ani->setInteger("Run", 1);
  isSkill = false;
}

// --------------------------------------------------------------------- energy and forms

void PlayerController::Start_Kivar_Power() {
  if (fightHeld() || is_Player_Death || is_Player_Hurt || isSkill || isAttack_Combo ||
      p_Current_Power_Enegi >= p_Max_Power_Enegi)
    return;
  setVelocity({});
  isSkill = true;
  is_Player_Kivar_Power = true;
  if (ani) {
    ani->setInteger("Run", 3);
    startClip("Kivar_Power");
  }
  if (kivar_Power_Audi) {
    kivar_Power_Audi->loop = true;
    kivar_Power_Audi->play();
  }
  raw_P_Current_Power_enegi = static_cast<float>(p_Current_Power_Enegi);
  setAuraLook(std::max(formAura_, 0.9f));
}

void PlayerController::End_Kivar_Power() {
  if (!is_Player_Kivar_Power) return;
  is_Player_Kivar_Power = false;
  if (ani) ani->setInteger("Run", 1);
  if (kivar_Power_Audi) kivar_Power_Audi->stop();
  isSkill = false;
  setAuraLook(formAura_);
}

void PlayerController::Player_Incret_Enegy_Every_Attack() {
  p_Current_Power_Enegi = std::min(p_Current_Power_Enegi + kHitEnergy, p_Max_Power_Enegi);
  showEnergy();
}

void PlayerController::Kivar_Power_Level_Up() {
  if (!isFree() || score_Level_Kivar >= current_Kiva_Level) return;
  is_Player_Angle_Lock = true;
  isSkill = true;
  setVelocity({});
  startClip("Kivar_Level_Up");
  playClip(7);
  if (gameControll) gameControll->isLost_Win = true;  // the fight holds while it transforms
}

void PlayerController::Show_Kivar_Effect() {
  if (kivar_Object) kivar_Object->setActive(true);
}

void PlayerController::applyKivarForm(int form) {
  const KivarForm* f = kivarForm(character_Selected, form);
  if (!f) return;  // no such form: only the refill below happens
  if (ani) ani->setController(kivarFormAnimation(character_Selected, form));
  if (kivar_Text) kivar_Text->text = f->label;
  p_Max_Power_Enegi = f->capacity;
  current_Player_Health = start_Health + f->healthBonus;
  current_Dame_Player = start_Dame_Player * f->dameFactor;
  if (partival_Effect) {
    if (f->auraPlay) partival_Effect->play();
    if (f->auraTint) partival_Effect->startColor = f->aura;
  }
  dressFighter(gameObject(), character_Selected, form);
  if (auto* look = gameObject().get<Look>()) formAura_ = look->param("aura");
}

void PlayerController::Check_Kivar_Level_Up() {
  const int next = score_Level_Kivar + 1;
  applyKivarForm(next);
  score_Level_Kivar = next;
  if (ani) ani->setTrigger("End_Kivar");
  // The new form heals the fighter to its full health.
  if (slider_Player_Health) {
    slider_Player_Health->maxValue = static_cast<float>(current_Player_Health);
    slider_Player_Health->value = static_cast<float>(current_Player_Health);
  }
  p_Current_Power_Enegi = p_Max_Power_Enegi;
  showEnergy();
  incre_Power_Enegi = chargeRate(p_Max_Power_Enegi, current_Mana_Level, character_Level);
  combat_power_Value = 180 * current_Mana_Level + 1550 * character_Level +
                       5 * current_Player_Health + 130 * current_Dame_Player;
  if (combat_power_Text) combat_power_Text->text = std::to_string(combat_power_Value);
  if (score_Level_Kivar >= current_Kiva_Level) {
    if (kivar_Button) kivar_Button->interactable = false;
    if (kivar_Image) kivar_Image->setEnabled(false);
  }
}

void PlayerController::Add_Idle_New_Kivar() {
  if (kivar_Object) kivar_Object->setActive(false);
  if (ani) ani->setTrigger("Set_Idle_New_Animation");
  isSkill = false;
  is_Player_Angle_Lock = false;
  if (camera_Shaker) camera_Shaker->End_Camera_Shaker();
  if (gameControll) gameControll->isLost_Win = false;
  if (audi) audi->stop();
}

// --------------------------------------------------------------------- taking hits

void PlayerController::showHitEffect(int number) {
  if (!effect_Combo_Control) return;
  Random& r = engine().random();
  const Vec3 p = gameObject().position();
  const float u = r.rangeFloat(0.1f, 0.2f), w = r.rangeFloat(0.1f, 0.2f);
  const int turn = r.rangeInt(0, 179);
  effect_Combo_Control->Add_Spect_Attack_Effect({p.x + u, p.y + w, 0}, number,
                                                {0, 0, static_cast<float>(turn)});
}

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
    return;
  }

  if (kind == 6)
    Add_Camera_Shaker_Laght();
  else
    Add_Camera_Shaker_Small();
  current_Player_Health -= damage;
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
      if (arena() == kGroundArena) {
        knockDownThrow();
      } else if (arena() == kFlyArena) {
        Force_When_Spec_Hit();
        hurtClip();
      }
    }
  }
}

void PlayerController::Force_When_Spec_Hit() {
  const Vec3 me = gameObject().position();
  const Vec3 boss = boss_Object ? boss_Object->position() : me;
  p_Hurt_Vector_X = me.x - boss.x;
  p_Hurt_Vector_Y = me.y - boss.y;
  const float len = std::hypot(p_Hurt_Vector_X, p_Hurt_Vector_Y);
  p_Fly_Vector = len > 1e-5f ? Vec3{p_Hurt_Vector_X / len, p_Hurt_Vector_Y / len, 0} : Vec3{};
  setVelocity(p_Fly_Vector.xy() * kKnockBackSpeed);
  is_Player_Fly_Hurt = true;
  is_Player_Hurt_Nomar_Attack = false;
}

// The knock-back flight bounces off the fly arena's walls at full speed.
void PlayerController::onTriggerEnter(const Contact& c) {
  if (!is_Player_Fly_Hurt) return;
  if (c.otherTag == "Wall_3")
    p_Hurt_Vector_X = -p_Hurt_Vector_X;
  else if (c.otherTag == "Wall_2")
    p_Hurt_Vector_Y = -p_Hurt_Vector_Y;
  else
    return;
  const float len = std::hypot(p_Hurt_Vector_X, p_Hurt_Vector_Y);
  p_Fly_Vector = len > 1e-5f ? Vec3{p_Hurt_Vector_X / len, p_Hurt_Vector_Y / len, 0} : Vec3{};
  setVelocity(p_Fly_Vector.xy() * kKnockBackSpeed);
}

void PlayerController::dieFromHit() {
  current_Player_Health = 0;
  if (slider_Player_Health) slider_Player_Health->value = 0;
  Add_Death_Player_Ani();
  is_Player_Defe = false;
  is_Player_Death = true;
  if (gameControll) gameControll->isLost_Win = true;
}

void PlayerController::Add_Death_Player_Ani() {
  if (ani) ani->setBool("Dead", true);
  if (arena() == kGroundArena) {
    knockDownThrow();
  } else if (arena() == kFlyArena) {
    clearActionTriggers();
    setVelocity({});
    if (ani) ani->setTrigger("Hurt_1");
    gameObject().transform.localEulerZ = -80;
    const bool right = !boss_Object || gameObject().position().x >= boss_Object->position().x;
    gameObject().transform.localScale.x = right ? 1.f : -1.f;
  }
}

void PlayerController::deathDescent() {
  const Vec3 p = gameObject().position();
  const Vec3 goal{p.x, kFlyFloor, 0};
  const Vec3 d = goal - p;
  const float dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  const float step = kSinkSpeed * engine().time().deltaTime;
  gameObject().setPosition(dist <= step || dist < 1e-9f ? goal : p + d * (step / dist));
  const Vec3 now = gameObject().position() - goal;
  if (std::sqrt(now.x * now.x + now.y * now.y + now.z * now.z) < 1e-5f && gameControll)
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
  is_Player_Fly_Hurt = isSkill = false;
  player_Combo = 0;
  score_Attack = 0;
  setVelocity({});
}

void PlayerController::Add_velocity_Zero_Death() {
  setVelocity({});
  is_Player_Fly_Hurt = false;
}

// --------------------------------------------------------------------- projectiles

void PlayerController::Add_Ball_Skill() {
  if (ball_Object.empty() || !boss_Object) return;
  if (score_Ball < 0 || score_Ball >= static_cast<int>(ball_Object.size())) score_Ball = 0;
  GameObject* ball = ball_Object[static_cast<std::size_t>(score_Ball)];
  Ball_Skill_Controller* con = ball_Con[static_cast<std::size_t>(score_Ball)];
  Random& r = engine().random();
  const float s = gameObject().transform.localScale.x;
  const Vec3 me = gameObject().position();
  const float dx = r.rangeFloat(0, 0.5f), dy = r.rangeFloat(-0.5f, 0.5f);
  ball->setPosition({s > 0 ? me.x + dx : me.x - dx, me.y + dy, 0});
  ball->transform.localScale = s > 0 ? Vec3{1, 1, 1} : Vec3{-1, 1, 1};
  if (con) con->Add_Para_Ball(25, gameObject().transform.localEulerZ, boss_Object->position());
  ball->setActive(true);
  score_Ball += 1;
  if (score_Ball >= static_cast<int>(ball_Object.size())) score_Ball = 0;
  playClip(6);
}

void PlayerController::Add_Nvik_Boom() {
  if (!nvik_Boom_Object || !boss_Object) return;
  const float s = gameObject().transform.localScale.x;
  const Vec3 me = gameObject().position();
  nvik_Boom_Object->setPosition({s > 0 ? me.x - 2 : me.x + 2, me.y + 0.5f, 0});
  nvik_Boom_Object->transform.localScale = s > 0 ? Vec3{4, 4, 4} : Vec3{-4, 4, 4};
  if (nvik_Boom_Contro)
    nvik_Boom_Contro->Add_Para_Ball(25, gameObject().transform.localEulerZ,
                                    boss_Object->position());
  nvik_Boom_Object->setActive(true);
  playClip(2);
}

// --------------------------------------------------------------------- sounds and shakes

void PlayerController::Add_Sound_Summon_Player() {
  playClip(0);
}
void PlayerController::Add_Sound_Skill_Combo() {
  playClip(2);
}
void PlayerController::Add_Sound_Skill_2() {
  playClip(2);
}
void PlayerController::Add_Exploy_Effect() {
  // ==== special combo: the combo's blast is a blow on the boss ====
  if (is_Combo_Active && boss_Comtroll) boss_Comtroll->Add_Dame_Player_Hit_Boss(8);
  playClip(2);
}
void PlayerController::Add_Sound_Tivra_Combo() {
  playClip(3);
}
void PlayerController::Add_Sound_Tivra() {
  playClip(3);
}
void PlayerController::Add_Sound_Punch_Combo() {
  playClip(4);
}
void PlayerController::Add_Sound_Punch_Hit() {
  playClip(4);
}
void PlayerController::Add_Sound_Sword_Hit() {
  playClip(5);
}
void PlayerController::Add_Sound_Combo_Kivar() {
  playClip(8);
}

void PlayerController::Add_Camera_Shaker_Small() {
  shake(0.1f, 0.1f, 3);
}
void PlayerController::Add_Camera_Shaker_Laght() {
  shake(0.2f, 0.1f, 3);
}
void PlayerController::Add_KV_Shaker_Laght() {
  shake(0.2f, 5, 0.1f);
}
void PlayerController::Add_Endless_Shaker_Small() {
  shake(0.1f, 5, 0.1f);
}
void PlayerController::End_Camera_Shaker_Laght() {
  if (camera_Shaker) camera_Shaker->End_Camera_Shaker();
}

// ==== special combo: Add_Spect_Combo_Player_Boss lives in Combo_Player.cpp ====

void PlayerController::inspect(nlohmann::json& f) const {
  f["character_Selected"] = character_Selected;
  f["character_Level"] = character_Level;
  f["current_Health_Level"] = current_Health_Level;
  f["current_Mana_Level"] = current_Mana_Level;
  f["current_Dame_Level"] = current_Dame_Level;
  f["current_Kiva_Level"] = current_Kiva_Level;
  f["score_Level_Kivar"] = score_Level_Kivar;
  f["start_Health"] = start_Health;
  f["current_Player_Health"] = current_Player_Health;
  f["start_Dame_Player"] = start_Dame_Player;
  f["current_Dame_Player"] = current_Dame_Player;
  f["p_Max_Power_Enegi"] = p_Max_Power_Enegi;
  f["p_Current_Power_Enegi"] = p_Current_Power_Enegi;
  f["incre_Power_Enegi"] = incre_Power_Enegi;
  f["combat_power_Value"] = combat_power_Value;
  f["time_Skill_1"] = time_Skill_1;
  f["time_Skill_2"] = time_Skill_2;
  f["time_Skill_3"] = time_Skill_3;
  f["time_Dash"] = time_Dash;
  f["Time_Spect_Combo"] = Time_Spect_Combo;
  f["isTime_Spect_Combo"] = isTime_Spect_Combo;
  f["is_Player_Begin"] = is_Player_Begin;
  f["isSkill"] = isSkill;
  f["isDash_Active"] = isDash_Active;
  f["isAttack_Combo"] = isAttack_Combo;
  f["is_Player_Hurt"] = is_Player_Hurt;
  f["is_Player_Defe"] = is_Player_Defe;
  f["is_Player_Kivar_Power"] = is_Player_Kivar_Power;
  f["is_Player_Death"] = is_Player_Death;
  f["player_Combo"] = player_Combo;
  f["pool"] = ball_Object.size();
  f["boss"] = boss_Object ? boss_Object->name : "";
}

}  // namespace sky
