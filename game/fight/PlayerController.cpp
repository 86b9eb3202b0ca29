/*
 * Prepares the chosen fighter for a fight and derives its numbers from the saved levels. awake
 * reads the selected index, dresses the object, builds the projectile pool and sets default
 * cooldowns; Get_Ability_Player then loads the levels and works out health, damage, energy,
 * cooldowns and combat power. The defaults come first because a level outside the tables leaves
 * them standing. Load_Boss_Tag links the opponent, and Load_Begin_Player_Active marks the fighter
 * as ready to act.
 */
#include "game/fight/PlayerController.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/core/GameSounds.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/fight/Boss_Controller.hpp"
#include "game/fight/CameraShaker.hpp"
#include "game/fight/GameController.hpp"
#include "game/fight/FightTemplates.hpp"
#include "game/fight/PlayerTables.hpp"

namespace sky {

namespace {
// Where every object out of play waits, far outside both arenas.
constexpr Vec3 kParking{100, 100, 0};

// Turns the index, which counts from 1, into a table position: 12 reads entry 11, while 0 and 13
// give null. Callers must test the result.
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

  character_Selected = e.store().getInt(keys::CHARACTER_SELECT);
  dressFighter(gameObject(), character_Selected);
  // An index without a row leaves the projectile, combo position and big blast unset, and the rest
  // of the setup still runs.
  if (const FighterFightRow* row = fighterRow(character_Selected)) {
    ball_Skill_Peafabs = row->projectile;
    combo_Position = {row->comboPositionX, 0, 0};
    if (row->bigBlast) {
      nvik_Boom_Peafabs = kBigBlastTemplate;
      nvik_Boom_Object = e.instantiate(nvik_Boom_Peafabs, kParking);
    }
  }
  // Has to follow the row lookup, which supplies the name of the projectile template.
  buildProjectilePool();

  isTime_Spect_Combo = true;  // the special combo starts the fight cooling down
  isDash_Active = isTime_Skill_1 = isTime_Skill_2 = isTime_Skill_3 = isTime_Dash = false;
  is_Combo_Active = is_Player_Angle_Lock = is_Player_Hurt_Nomar_Attack = false;
  is_Player_Defe = is_Player_Fly_Hurt = is_Player_Kivar_Power = false;
  isAttack_Combo = isAttack_NextCombo = isAttack_LastCombo = false;
  p_Hurt_Ani_Score = score_Attack = score_Ball = 0;

  // These cooldowns, in seconds, are starting values. The Add_Level methods replace them where the
  // saved level has a table entry; the dash keeps its 1 second.
  Time_Spect_Combo = 5;
  moveSpeed = 8;
  time_Skill_1 = 5;
  time_Skill_2 = 7;
  time_Skill_3 = 10;
  time_Dash = 1;

  Get_Ability_Player();

  int_Time_Skill_For_Active = {0, 0, 0, 0, 0};
  // Filled after Get_Ability_Player so that it holds the upgraded cooldowns, not the defaults. The
  // slots run skill 1, skill 2, skill 3, dash, special combo.
  time_Skill_for_Active = {time_Skill_1, time_Skill_2, time_Skill_3, time_Dash, Time_Spect_Combo};

  player_Combo = 0;
  isSkill = is_Player_Hurt = is_Player_Death = is_Player_Begin = false;
}

// Without a projectile template (a fighter index outside 1..12) there is no pool to build; the
// fighter then simply fires nothing.
void PlayerController::buildProjectilePool() {
  ball_Object.clear();
  if (ball_Skill_Peafabs.empty()) return;
  // A projectile that cannot be created is left out, so the pool may be smaller than
  // number_Ball_Skill.
  for (int i = 0; i < number_Ball_Skill; ++i)
    if (GameObject* ball = engine().instantiate(ball_Skill_Peafabs, kParking))
      ball_Object.push_back(ball);
}

void PlayerController::start() {
  // The stored volume is read once here; a later change of the setting does not reach this source
  // through this method.
  if (audi) audi->setVolume(storedVolume(engine()));
}

void PlayerController::Get_Ability_Player() {
  // The levels and the form's energy capacity must both be loaded before the charging speed below,
  // which is worked out from them.
  Load_Level_Ablity();
  Load_Kivar_Animation();
  // A capacity of 250 gives a base speed of 1, and each further 500 adds 1. With capacity 500,
  // mana level 10 and character level 4 it is 0.5 + 1 + (50 / 5) * 0.002 = 1.52.
  incre_Power_Enegi = (static_cast<float>(p_Max_Power_Enegi) - 250.f) / 500.f + 1.f +
                      (static_cast<float>(current_Mana_Level + 10 * character_Level) / 5.f) * 0.002f;
  Add_Level_Health();
  Add_Level_Mana();
  Add_Level_Dame();
  Add_Level_Skill_1();
  Add_Level_Skill_2();
  Add_Level_Skill_3();
  Add_Level_Spect_Skill();

  // Above 0 means that a form beyond the base one is unlocked. Otherwise the button and its
  // picture are left as the scene has them.
  if (current_Kiva_Level > 0) {
    if (kivar_Button) kivar_Button->interactable = true;
    if (kivar_Image) kivar_Image->sprite = kivar_Unlock_Image;
  }

  current_Player_Health = start_Health;
  current_Dame_Player = start_Dame_Player;
  // The row's health bonus is added and its damage factor multiplied in, while start_Health and
  // start_Dame_Player keep the values without them. Without a row the two pairs stay equal.
  if (const FighterFightRow* row = fighterRow(character_Selected)) {
    if (row->formLabel && kivar_Text) kivar_Text->text = row->formLabel;
    current_Player_Health = start_Health + row->healthBonus;
    current_Dame_Player = row->dameFactor * start_Dame_Player;
  }

  // A fight offers at most the four highest forms unlocked.
  score_Level_Kivar = std::max(0, current_Kiva_Level - 4);

  // The maximum is the health with the bonus included, so the bar begins full.
  if (slider_Player_Health) {
    slider_Player_Health->maxValue = static_cast<float>(current_Player_Health);
    slider_Player_Health->value = static_cast<float>(current_Player_Health);
  }
  Set_Total_Combat_Power();
}

void PlayerController::Load_Level_Ablity() {
  // This test also protects the dereference below: keys::fighter gives nothing for an index
  // outside 1..12. The level fields then stay as they were.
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
  // For fighters 5 to 12 a stored 6 becomes 5 below, and a stored 0 becomes -1. That keeps the
  // form button from being enabled, and the max in Get_Ability_Player still gives 0 for
  // score_Level_Kivar.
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
  // Taken from the row even when there is no animator, because the charging speed depends on it.
  p_Max_Power_Enegi = row->maxPowerEnegi;
}

void PlayerController::Add_Level_Health() {
  // Health level 5 and character level 10 give 150 + 1500 + 700 = 2350; with both at 0 the fighter
  // has 700.
  start_Health = 30 * current_Health_Level + 150 * character_Level + 700;
}

void PlayerController::Add_Level_Dame() {
  // Character level 10 and damage level 5 give 400 + 10 + 30 = 440. One character level is worth
  // twenty damage levels.
  start_Dame_Player = 40 * character_Level + 2 * current_Dame_Level + 30;
}

// Every fight starts with 150 energy, whatever the capacity.
void PlayerController::Add_Level_Mana() {
  p_Current_Power_Enegi = 150;
  if (player_Power_Text) player_Power_Text->text = std::to_string(p_Current_Power_Enegi) + "%";
}

namespace {
// Keeps the level inside the cooldown tables of skills 2 and 3, which are read from entry 0.
// Outside 0..6 neither the cooldown nor the button changes.
bool inUpgradeRange(int level) { return level >= 0 && level <= 6; }

void unlockSkill(Button* button, Image* image) {
  // Either widget may be missing; the other is still unlocked.
  if (button) button->interactable = true;
  if (image) {
    image->setEnabled(true);
    image->color = Color{1, 1, 1, 1};
  }
}
}  // namespace

void PlayerController::Add_Level_Skill_1() {
  // Level 0 keeps the 5 seconds set in awake. This skill has no unlock step here, unlike skills 2
  // and 3.
  if (current_Skill_1_Level >= 1 && current_Skill_1_Level <= 6)
    time_Skill_1 = kSkill1Seconds[current_Skill_1_Level];
}

void PlayerController::Add_Level_Skill_2() {
  if (!inUpgradeRange(current_Skill_2_Level)) return;
  time_Skill_2 = kSkill2Seconds[current_Skill_2_Level];
  // Level 0 sets a cooldown but leaves the button locked. In both widget arrays slot 0 belongs to
  // skill 2 and slot 1 to skill 3.
  if (current_Skill_2_Level >= 1) unlockSkill(skill_2_3_Button[0], skill_2_3_Image[0]);
}

void PlayerController::Add_Level_Skill_3() {
  if (!inUpgradeRange(current_Skill_3_Level)) return;
  time_Skill_3 = kSkill3Seconds[current_Skill_3_Level];
  if (current_Skill_3_Level >= 1) unlockSkill(skill_2_3_Button[1], skill_2_3_Image[1]);
}

void PlayerController::Add_Level_Spect_Skill() {
  // Level 0 keeps the default of 5 seconds.
  if (current_Combo_Level >= 1 && current_Combo_Level <= 6)
    Time_Spect_Combo = kSpectComboSeconds[current_Combo_Level];
}

void PlayerController::Set_Total_Combat_Power() {
  // Health level 2, mana level 3, damage level 1 and character level 4 give 300 + 540 + 260 + 6200
  // = 7300. Skill levels, forms and the row's bonuses do not count.
  combat_power_Value = 150 * current_Health_Level + 180 * current_Mana_Level +
                       260 * current_Dame_Level + 1550 * character_Level;
  if (combat_power_Text) combat_power_Text->text = std::to_string(combat_power_Value);
}

void PlayerController::Load_Boss_Tag(GameObject* boss) {
  // Passing null clears all three pointers together, so none is left pointing at an earlier boss.
  boss_Object = boss;
  boss_Comtroll = boss ? boss->get<Boss_Controller>() : nullptr;
  boss_Ani = boss ? boss->get<Animator>() : nullptr;
  // The special-combo cinematic is pointed at the same boss once it is part of the scene.
}

void PlayerController::Load_Begin_Player_Active() {
  if (ani) ani->setTrigger("Summon_Player");
  // Set at once, without waiting for the summon animation. Boss_End_Kivar_Up sets the same flag
  // after a later boss's power-up.
  is_Player_Begin = true;
}

// Fighter actions: the fight buttons are bound to these now; their rules come with the fighter's
// control, energy, guard and special-combo work.
void PlayerController::Attack_Combo_Player() {}
void PlayerController::Dash_Player() {}
void PlayerController::Skill_1() {}
void PlayerController::Skill_2() {}
void PlayerController::Skill_3() {}
void PlayerController::Click_JoyStick() {}
void PlayerController::Start_Defen_Player() {}
void PlayerController::End_Defen_Player() {}
void PlayerController::Start_Kivar_Power() {}
void PlayerController::End_Kivar_Power() {}
void PlayerController::Kivar_Power_Level_Up() {}
void PlayerController::Add_Spect_Combo_Player_Boss() {}

void PlayerController::inspect(nlohmann::json& f) const {
  f["character_Selected"] = character_Selected;
  f["character_Level"] = character_Level;
  f["current_Health_Level"] = current_Health_Level;
  f["current_Mana_Level"] = current_Mana_Level;
  f["current_Dame_Level"] = current_Dame_Level;
  // For fighters 5 to 12 this is one below the stored number, since the base form has already been
  // taken off.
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
  // Counts the projectiles actually created, so it is 0 for a fighter without a template.
  f["pool"] = ball_Object.size();
  f["boss"] = boss_Object ? boss_Object->name : "";
}

}  // namespace sky
