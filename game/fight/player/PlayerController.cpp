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
#include "game/core/ClampedInt.hpp"
#include "game/core/CrossScene.hpp"
#include "game/core/GameSounds.hpp"
#include "game/core/LevelController.hpp"
#include "game/fight/boss/Boss_Controller.hpp"
#include "game/fight/camera/BodyBounds.hpp"
#include "game/fight/camera/CameraShaker.hpp"
#include "game/fight/combo/Combo_Scenes_Controll.hpp"  // special combo
#include "game/fight/effects/Effect_Controller.hpp"
#include "game/fight/match/FightTemplates.hpp"
#include "game/fight/match/GameController.hpp"
#include "game/fight/match/SelectedFighter.hpp"
#include "game/fight/player/FighterStats.hpp"
#include "game/fight/player/PlayerController_Rules.hpp"
#include "game/fight/player/PlayerTables.hpp"
#include "game/fight/shots/Ball_Skill_Controller.hpp"
#include "game/fight/shots/ProjectilePool.hpp"

namespace sky {

namespace {
using fight::kParking;
using fighter::chargeRate;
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
          .add("Guard_Down", &PlayerController::Guard_Down)
          .add("Guard_Up", &PlayerController::Guard_Up)
          .add("Charge_Down", &PlayerController::Charge_Down)
          .add("Charge_Up", &PlayerController::Charge_Up)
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
          .add("Add_Sword_Poldar_Effect_Combo_1",
               &PlayerController::Add_Sword_Poldar_Effect_Combo_1)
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

// A partner missing from the scene leaves its pointer null. The code that uses gameControll and
// camera_Shaker tests for that, so the fighter also works in a scene without a match controller or
// a shaking camera. The chosen fighter must be known before the pool and the stats, since both
// depend on it.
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
  // The row supplies the projectile template that buildProjectilePool() reads below, so this block
  // has to stay above that call.
  if (const FighterFightRow* row = fighterFightRow(character_Selected)) {
    ball_Skill_Peafabs = row->projectile;
    combo_Position = {row->comboPositionX, 0, 0};
    if (row->bigBlast) {
      nvik_Boom_Peafabs = kBigBlastTemplate;
      // The big blast is created once, here, for fighters whose row asks for it. Its controller is
      // fetched before the object is switched off.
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

  // These are the cool-downs of a fighter without upgrades. They must be set before
  // Get_Ability_Player(), which replaces them according to the stored levels; set afterwards, they
  // would wipe out every upgrade.
  Time_Spect_Combo = 5;
  moveSpeed = 8;
  time_Skill_1 = 5;
  time_Skill_2 = 7;
  time_Skill_3 = 10;
  time_Dash = 1;

  Get_Ability_Player();

  int_Time_Skill_For_Active = {0, 0, 0, 0, 0};
  // Copied after Get_Ability_Player() so that the list holds the upgraded times. Both lists use
  // the same order: skill 1, skill 2, skill 3, dash, special combo.
  time_Skill_for_Active = {time_Skill_1, time_Skill_2, time_Skill_3, time_Dash, Time_Spect_Combo};

  player_Combo = 0;
  // With is_Player_Begin false, update() returns early and mayStart() refuses attacks and actions
  // until the entrance has been triggered.
  isSkill = is_Player_Hurt = is_Player_Death = is_Player_Begin = false;
}

// Without a projectile template (a fighter index outside 1..12) there is no pool to build; the
// fighter then simply fires nothing.
void PlayerController::buildProjectilePool() {
  // The ProjectilePool object lasts only for this statement. What outlives it is held in the three
  // members passed in, so they are the pool's real state.
  ProjectilePool(ball_Object, ball_Con, score_Ball)
      .build(engine(), ball_Skill_Peafabs, number_Ball_Skill);
}

// The stored volume is read once here and given to both sources: the fighter's own and the
// separate one for charging. Either may be absent.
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
  crossScene(engine()).current_Dame_Player = start_Dame_Player;
  if (const FighterFightRow* row = fighterFightRow(character_Selected)) {
    if (row->formLabel && kivar_Text) kivar_Text->text = row->formLabel;
    current_Player_Health = fight::clampedInt(fight::formHealth(start_Health, row->healthBonus));
    crossScene(engine()).current_Dame_Player =
        fight::clampedInt(fight::formDamage(start_Dame_Player, row->dameFactor));
  }

  // A fight offers at most the four highest forms unlocked.
  score_Level_Kivar = current_Kiva_Level > 4 ? current_Kiva_Level - 4 : 0;

  if (slider_Player_Health) {
    slider_Player_Health->maxValue = static_cast<float>(current_Player_Health);
    slider_Player_Health->value = static_cast<float>(current_Player_Health);
  }
  Set_Total_Combat_Power();
}

void PlayerController::Load_Level_Ablity() {
  if (!fighterFightRow(character_Selected)) return;
  const fight::FighterLevels lv = fight::readFighterLevels(engine().store(), character_Selected);
  fight::holdLevels(*this, lv);
  // The forms above the base: -1 for a fighter 5..12 not yet unlocked.
  current_Kiva_Level = fight::formsUnlocked(character_Selected, lv.kivaLevel);
}

// Besides choosing the base form's animation, this sets the energy capacity on which the charge
// rate depends.
void PlayerController::Load_Kivar_Animation() {
  const FighterFightRow* row = fighterFightRow(character_Selected);
  if (!row) return;
  if (ani) ani->setController(fighterBaseAnimation(character_Selected));
  p_Max_Power_Enegi = row->maxPowerEnegi;
}

void PlayerController::Add_Level_Health() {
  start_Health = fight::clampedInt(fight::startHealth(current_Health_Level, character_Level));
}

void PlayerController::Add_Level_Dame() {
  start_Dame_Player = fight::clampedInt(fight::startDamage(current_Dame_Level, character_Level));
}

// Every fight starts with 150 energy, whatever the capacity.
void PlayerController::Add_Level_Mana() {
  p_Current_Power_Enegi = fight::kStartEnergy;
  if (player_Power_Text) player_Power_Text->text = countText(p_Current_Power_Enegi) + "%";
}

namespace {
// Keeps a stored level from indexing outside the cool-down table. Level 0 is accepted: it has a
// row in the table, although the skill is not bought yet.
bool inUpgradeRange(int level) {
  return level >= 0 && level <= kTopUpgradeLevel;
}

// Opaque white removes any tint or fading the scene gave the locked icon, so the picture shows in
// its own colours.
void unlockSkill(Button* button, Image* image) {
  if (button) button->interactable = true;
  if (image) {
    image->setEnabled(true);
    image->color = Color{1, 1, 1, 1};
  }
}
}  // namespace

// Skill 1 has no lock to open. At level 0, or above the top level, it keeps the 5 set in awake().
void PlayerController::Add_Level_Skill_1() {
  if (current_Skill_1_Level >= 1 && current_Skill_1_Level <= kTopUpgradeLevel)
    time_Skill_1 = kCoolDownSeconds[current_Skill_1_Level].skill1;
}

// At level 0 the cool-down comes from the table but the button stays locked; from level 1 it is
// opened as well. A level outside the range changes neither, so the 7 from awake() stands.
void PlayerController::Add_Level_Skill_2() {
  if (!inUpgradeRange(current_Skill_2_Level)) return;
  time_Skill_2 = kCoolDownSeconds[current_Skill_2_Level].skill2;
  if (current_Skill_2_Level >= 1) unlockSkill(skill_2_3_Button[0], skill_2_3_Image[0]);
}

// Works like skill 2, with the second button and picture of the shared arrays and a default of 10.
void PlayerController::Add_Level_Skill_3() {
  if (!inUpgradeRange(current_Skill_3_Level)) return;
  time_Skill_3 = kCoolDownSeconds[current_Skill_3_Level].skill3;
  if (current_Skill_3_Level >= 1) unlockSkill(skill_2_3_Button[1], skill_2_3_Image[1]);
}

// Level 0 keeps the default of 5. As with skill 1, no button is unlocked here.
void PlayerController::Add_Level_Spect_Skill() {
  if (current_Combo_Level >= 1 && current_Combo_Level <= kTopUpgradeLevel)
    Time_Spect_Combo = kCoolDownSeconds[current_Combo_Level].spectCombo;
}

void PlayerController::Set_Total_Combat_Power() {
  combat_power_Value = fight::clampedInt(fight::combatPower(
      current_Health_Level, current_Mana_Level, current_Dame_Level, character_Level));
  // Negative levels (a damaged store) can take the figure below zero; it shows as none.
  if (combat_power_Text) combat_power_Text->text = countText(combat_power_Value);
}

// The boss and its two parts are replaced together, so they always belong to the same object.
// Passing null clears all three, and fixedUpdate() then stops turning the fighter. The cinematic
// gets the same argument, null included.
void PlayerController::Load_Boss_Tag(GameObject* boss) {
  boss_Object = boss;
  boss_Comtroll = boss ? boss->get<Boss_Controller>() : nullptr;
  boss_Ani = boss ? boss->get<Animator>() : nullptr;
  // ==== special combo: the cinematic follows the same boss ====
  if (auto* scenes =
          cb_Scenes_Controll ? cb_Scenes_Controll->get<Combo_Scenes_Controll>() : nullptr)
    scenes->Start_Combo_Scenes(boss);
}

void PlayerController::Load_Begin_Player_Active() {
  if (ani) ani->setTrigger("Summon_Player");
  // From here on update() runs and mayStart() admits attacks and actions. The flag is set even
  // without an animator, so a missing figure does not block the fight.
  is_Player_Begin = true;
}

// ------------------------------------------------------------------------------------ helpers

bool PlayerController::fightHeld() const {
  // Without a match controller nothing holds the fight.
  return gameControll && gameControll->isLost_Win;
}

// The one gate for new actions. A held fight, death, a hurt state or a running skill refuses
// everyone. A stance may start before the entrance, the others may not. Only an attack may start
// while isAttack_Combo is set, which lets a combo continue; a stance or action must wait for it to
// end.
bool PlayerController::mayStart(Asker asker) const {
  if (fightHeld() || is_Player_Death || is_Player_Hurt || isSkill) return false;
  if (asker != Asker::Stance && !is_Player_Begin) return false;
  return asker == Asker::Attack || !isAttack_Combo;
}

// Adds two conditions to mayStart(): the cool-down's flag must be clear and the energy must cover
// the cost. Exactly enough is enough: 50 energy pays for a cost of 50. Nothing is spent and no
// cool-down is started here; that is left to the caller.
bool PlayerController::mayStartCooled(CoolDown which, int cost) const {
  return mayStart(Asker::Action) && !*coolDowns_[static_cast<std::size_t>(which)].running &&
         p_Current_Power_Enegi >= cost;
}

void PlayerController::showEnergy() {
  // The figure is the raw amount of energy with a percent sign, not a share of the capacity: 150
  // energy reads "150%" whatever the fighter can hold.
  if (player_Power_Text) player_Power_Text->text = std::to_string(p_Current_Power_Enegi) + "%";
}

void PlayerController::setVelocity(Vec2 v) {
  if (rb) rb->velocity = v;
}

// The clip's enum value is its position in clip_Audi, so the scene's list must follow the order of
// PlayerClip. A list that is too short gives silence for the missing entries. All these sounds
// share one source, so a new one cuts off the one still playing.
void PlayerController::playClip(PlayerClip clip) {
  const auto index = static_cast<std::size_t>(clip);
  if (!audi || index >= clip_Audi.size()) return;
  audi->clip = clip_Audi[index];
  audi->loop = false;
  audi->stop();
  audi->play();
}

void PlayerController::shake(float power, float duration, float slowDown) {
  if (camera_Shaker) camera_Shaker->Begin_Camera_Shaker(power, duration, slowDown);
}

// A hit, a death or a new action leaves no latched trigger behind that could play afterwards.
void PlayerController::clearActionTriggers() {
  if (!ani) return;
  ani->resetTriggers();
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
  if (fight::inFlyArena(engine()) && is_Player_Death) deathDescent();
  if (fightHeld() || is_Player_Death || !is_Player_Begin) return;
  if (is_Player_Kivar_Power) {
    // Charging gains per frame; with game time stopped (pause) nothing is gained.
    if (engine().time().deltaTime > 0) chargeStep();
    return;
  }
  runCoolDowns();
  if (mayStart(Asker::Action)) move();
}

// A hurt fighter keeps the direction it had when it was struck. The boss test is needed because
// faceBoss() uses the boss without checking. A running skill does not stop the turning by itself;
// in the fly arena is_Player_Angle_Lock does.
void PlayerController::fixedUpdate() {
  if (fightHeld() || is_Player_Death || is_Player_Hurt || !boss_Object) return;
  faceBoss();
}

// The fighter's pictures face left at a positive x scale.
void PlayerController::faceBoss() {
  Transform& t = gameObject().transform;
  const Vec3 me = gameObject().position(), boss = boss_Object->position();
  if (fight::inGroundArena(engine())) {
    t.localScale = me.x > boss.x ? Vec3{1, 1, 1} : Vec3{-1, 1, 1};
  } else if (fight::inFlyArena(engine()) && !is_Player_Angle_Lock) {
    angle = std::atan2(boss.y - me.y, boss.x - me.x) * kRadToDeg;
    t.localEulerZ = angle;
    // Flipped upright whichever way it points, so it never shows upside down.
    const float s = me.x - boss.x >= 0 ? -1.f : 1.f;
    t.localScale = {-1, s, 0};
    if (partival_Effect) partival_Effect->gameObject().transform.localScale = {1, s, 1};
  }
}

void PlayerController::lateUpdate() {
  using fighter::Bounds;
  const Bounds* b = fight::inGroundArena(engine()) ? &fighter::kGroundBounds
                    : fight::inFlyArena(engine())  ? &fighter::kFlyBounds
                                                   : nullptr;
  Vec3 p = gameObject().position();
  if (b) p = {clampf(p.x, b->minX, b->maxX), clampf(p.y, b->minY, b->maxY), 0};
  p.z = 0;
  // On the ground the whole drawn body stays in the picture, knocked down at a wall too; the
  // special combo places the fighter itself.
  if (fight::inGroundArena(engine()) && !is_Combo_Active)
    p = keptInSight(gameObject(), p, groundSight());
  gameObject().setPosition(p);
}

// --------------------------------------------------------------------- sounds and shakes

void PlayerController::Add_Sound_Summon_Player() {
  playClip(PlayerClip::Summon);
}
// Several of these methods play the same clip: this one, Add_Sound_Skill_2 and Add_Exploy_Effect
// share Skill, the two Tivra methods share Beam and the two punch methods share Punch. Each is
// listed under its own name in methodTable(), so merging them would break calls made by name.
void PlayerController::Add_Sound_Skill_Combo() {
  playClip(PlayerClip::Skill);
}
void PlayerController::Add_Sound_Skill_2() {
  playClip(PlayerClip::Skill);
}
// The blow is dealt only while the special combo is running and a boss is known; at other times
// this is just the sound.
void PlayerController::Add_Exploy_Effect() {
  // ==== special combo: the combo's blast is a blow on the boss ====
  if (is_Combo_Active && boss_Comtroll) boss_Comtroll->Add_Dame_Player_Hit_Boss(8);
  playClip(PlayerClip::Skill);
}
void PlayerController::Add_Sound_Tivra_Combo() {
  playClip(PlayerClip::Beam);
}
void PlayerController::Add_Sound_Tivra() {
  playClip(PlayerClip::Beam);
}
void PlayerController::Add_Sound_Punch_Combo() {
  playClip(PlayerClip::Punch);
}
void PlayerController::Add_Sound_Punch_Hit() {
  playClip(PlayerClip::Punch);
}
void PlayerController::Add_Sound_Sword_Hit() {
  playClip(PlayerClip::Sword);
}
void PlayerController::Add_Sound_Combo_Kivar() {
  playClip(PlayerClip::ComboPower);
}

// The arguments are power, duration and slow-down. This one and Add_Camera_Shaker_Laght differ
// only in power, 0.1 against 0.2.
void PlayerController::Add_Camera_Shaker_Small() {
  shake(0.1f, 0.1f, 3);
}
void PlayerController::Add_Camera_Shaker_Laght() {
  shake(0.2f, 0.1f, 3);
}
// Lasts fifty times as long as the two short shakes, with a slow-down of 0.1 instead of 3.
// End_Camera_Shaker_Laght() can stop it before its time is up.
void PlayerController::Add_KV_Shaker_Laght() {
  shake(0.2f, 5, 0.1f);
}
void PlayerController::Add_Endless_Shaker_Small() {
  shake(0.1f, 5, 0.1f);
}
void PlayerController::End_Camera_Shaker_Laght() {
  if (camera_Shaker) camera_Shaker->End_Camera_Shaker();
}

// ==== special combo: Add_Spect_Combo_Player_Boss lives in PlayerController_Combo.cpp ====

namespace {
// Three plain numbers in braces become a JSON array, in the order x, y, z.
nlohmann::json vec(Vec3 v) {
  return {v.x, v.y, v.z};
}
nlohmann::json vecs(const std::vector<Vec3>& list) {
  // Started as an array on purpose: a default JSON value is null, so an empty list would otherwise
  // be reported as null instead of [].
  nlohmann::json out = nlohmann::json::array();
  for (Vec3 v : list) out.push_back(vec(v));
  return out;
}
}  // namespace

void PlayerController::inspect(nlohmann::json& f) const {
  // set-up and stats
  f["character_Selected"] = character_Selected;
  f["character_Level"] = character_Level;
  f["current_Health_Level"] = current_Health_Level;
  f["current_Mana_Level"] = current_Mana_Level;
  f["current_Dame_Level"] = current_Dame_Level;
  f["current_Skill_1_Level"] = current_Skill_1_Level;
  f["current_Skill_2_Level"] = current_Skill_2_Level;
  f["current_Skill_3_Level"] = current_Skill_3_Level;
  f["current_Combo_Level"] = current_Combo_Level;
  f["current_Kiva_Level"] = current_Kiva_Level;
  f["score_Level_Kivar"] = score_Level_Kivar;
  f["start_Health"] = start_Health;
  f["current_Player_Health"] = current_Player_Health;
  f["start_Dame_Player"] = start_Dame_Player;
  f["current_Dame_Player"] = crossScene(engine()).current_Dame_Player;
  f["p_Max_Power_Enegi"] = p_Max_Power_Enegi;
  f["p_Current_Power_Enegi"] = p_Current_Power_Enegi;
  f["incre_Power_Enegi"] = incre_Power_Enegi;
  f["combat_power_Value"] = combat_power_Value;
  f["moveSpeed"] = moveSpeed;
  f["combo_Position"] = vec(combo_Position);
  f["ball_Skill_Peafabs"] = ball_Skill_Peafabs;
  f["nvik_Boom_Peafabs"] = nvik_Boom_Peafabs;
  f["number_Ball_Skill"] = number_Ball_Skill;
  f["score_Ball"] = score_Ball;
  f["kivar_Unlock_Image"] = kivar_Unlock_Image;
  f["clip_Audi"] = clip_Audi;
  f["pos_Effect_Combo_1"] = vecs(pos_Effect_Combo_1);
  f["pos_Effect_Combo_2"] = vecs(pos_Effect_Combo_2);
  // cool-downs
  f["time_Skill_1"] = time_Skill_1;
  f["time_Skill_2"] = time_Skill_2;
  f["time_Skill_3"] = time_Skill_3;
  f["time_Dash"] = time_Dash;
  f["Time_Spect_Combo"] = Time_Spect_Combo;
  f["isTime_Skill_1"] = isTime_Skill_1;
  f["isTime_Skill_2"] = isTime_Skill_2;
  f["isTime_Skill_3"] = isTime_Skill_3;
  f["isTime_Dash"] = isTime_Dash;
  f["isTime_Spect_Combo"] = isTime_Spect_Combo;
  f["time_Skill_for_Active"] = time_Skill_for_Active;
  f["int_Time_Skill_For_Active"] = int_Time_Skill_For_Active;
  // control
  f["horizontal_Value"] = horizontal_Value;
  f["vertical_Value"] = vertical_Value;
  f["player_Pos_horizontal_A"] = player_Pos_horizontal_A;
  f["player_Pos_horizontal_B"] = player_Pos_horizontal_B;
  f["sosanh_Pos_Boss_Vs_Player_Pos_X"] = sosanh_Pos_Boss_Vs_Player_Pos_X;
  f["angle"] = angle;
  f["raw_P_Current_Power_enegi"] = raw_P_Current_Power_enegi;
  f["p_Hurt_Vector_X"] = p_Hurt_Vector_X;
  f["p_Hurt_Vector_Y"] = p_Hurt_Vector_Y;
  f["p_Fly_Vector"] = vec(p_Fly_Vector);
  // fight flags
  f["is_Player_Begin"] = is_Player_Begin;
  f["isSkill"] = isSkill;
  f["isDash_Active"] = isDash_Active;
  f["isAttack_Combo"] = isAttack_Combo;
  f["isAttack_NextCombo"] = isAttack_NextCombo;
  f["isAttack_LastCombo"] = isAttack_LastCombo;
  f["score_Attack"] = score_Attack;
  f["is_Combo_Active"] = is_Combo_Active;
  f["is_Player_Angle_Lock"] = is_Player_Angle_Lock;
  f["is_Player_Hurt"] = is_Player_Hurt;
  f["is_Player_Hurt_Nomar_Attack"] = is_Player_Hurt_Nomar_Attack;
  f["is_Player_Fly_Hurt"] = is_Player_Fly_Hurt;
  f["p_Hurt_Ani_Score"] = p_Hurt_Ani_Score;
  f["is_Player_Defe"] = is_Player_Defe;
  f["is_Player_Kivar_Power"] = is_Player_Kivar_Power;
  f["is_Player_Death"] = is_Player_Death;
  f["player_Combo"] = player_Combo;
  // special combo
  f["this_Player_Current_Pos"] = vec(this_Player_Current_Pos);
  f["is_Combo_3_Tivra"] = is_Combo_3_Tivra;
  // partners
  f["pool"] = ball_Object.size();
  f["boss"] = boss_Object ? boss_Object->name : "";
}

}  // namespace sky
