/*
 * Prepares a boss for a fight and takes it through its entrance. awake finds the partners by tag
 * and creates the reusable projectiles; Add_Ability_Boss must come after it, because it reads the
 * match controller found there to scale health and damage. The entrance events then set
 * isBoss_begin, either at once or after a power-up. Energy is a whole number, and showEnergy has
 * to follow a change for the text to agree with it.
 */
#include "game/fight/Boss_Controller.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/core/GameSounds.hpp"
#include "game/core/LevelController.hpp"
#include "game/fight/CameraShaker.hpp"
#include "game/fight/GameController.hpp"
#include "game/fight/PlayerController.hpp"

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
// The header's default ceiling of 250 is not listed, so such a boss charges at 1.
constexpr ChargeRate kChargeRates[] = {{300, 1.2f}, {350, 1.4f}, {400, 1.6f}, {450, 1.8f}, {500, 2.0f}};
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
          .build();
  return table;
}

void Boss_Controller::awake() {
  Engine& e = engine();
  ani = gameObject().get<Animator>();
  audi_Boss = gameObject().get<AudioSource>();
  rb = gameObject().get<Body>();
  number_Ball_Skill = kEnergyBallPool;
  // A partner that is not found stays null, which is why the methods below test these pointers
  // before use.
  if (GameObject* g = e.findWithTag("GameController")) game_Controll = g->get<GameController>();
  hit_Attack_Effect_Contro = e.findWithTag("Effect_Combo_Tag");
  main_Camera_Pos = e.findWithTag("MainCamera");
  player_Object = e.findWithTag("Player");
  if (player_Object) {
    player_Contro = player_Object->get<PlayerController>();
    player_Ani = player_Object->get<Animator>();
  }
  camera_Boss_Shaker = main_Camera_Pos ? main_Camera_Pos->get<CameraShaker>() : nullptr;

  ball_Object.clear();
  // A boss without a template name gets an empty pool. Balls that could not be created are left
  // out, so ball_Object.size() is the real count, not number_Ball_Skill.
  if (!name_Ball_Skill_2.empty())
    for (int i = 0; i < number_Ball_Skill; ++i)
      if (GameObject* ball = e.instantiate(name_Ball_Skill_2, kParking)) ball_Object.push_back(ball);
  if (!boss_Skill_2_Name.empty()) boss_Skill_2_Object = e.instantiate(boss_Skill_2_Name, kParking);

  is_Run_To_Player = true;
  is_End_Attack = true;
  is_Lock_Angle = false;
  speed = 8;
  time_Wait_Attack = 0.3f;
  isAttack = is_Idle_Boss = is_Kivar_Power = isBoss_begin = boss_is_Death = false;
  timeAttack = time_Idle_Boss = 0;
  random_Idle_Boss = state_Boss_Player = score_Ball = 0;
  number_Blade_Attack = current_Number_Blade_Attack = 0;
}

void Boss_Controller::start() {
  const float v = storedVolume(engine());
  if (audi_Boss) audi_Boss->setVolume(v);
  if (audi_Kivar_Boss) audi_Kivar_Boss->setVolume(v);
}

void Boss_Controller::Add_Ability_Boss(int a, int b, Slider* healthBar, Text* B_Kivar_Power,
                                       Text* B_Combat_Power) {
  // The first row also serves fights outside the fly arena and places outside 1..4, so health is
  // multiplied by 1.5 even there.
  LineUpScale scale = kLineUpScale[0];
  if (LevelController::number_Fly_Or_Nomar_Or_BossTown == 1 && game_Controll) {
    const int place = game_Controll->score_Spawn_Boss_Challenger;
    if (place >= 1 && place <= 4) scale = kLineUpScale[place - 1];
  }
  // The cast drops the fraction: 333 at 1.5 gives 499. At place 3 a base health of 1000 becomes
  // 3000.
  start_heath_Boss = static_cast<int>(static_cast<float>(a) * scale.health);
  // The field is static, so strengthening the next boss replaces the one hit value that all bosses
  // share.
  boss_Dame = static_cast<int>(static_cast<float>(b) * scale.damage);

  // With a = 1000 and b = 50 at place 1, health is 1500 and damage 50, so the rating is 2250 +
  // 4550 = 6800.
  b_Combat_power_Value =
      static_cast<int>(static_cast<float>(start_heath_Boss) * 1.5f) + boss_Dame * 91;
  if (B_Combat_Power) B_Combat_Power->text = std::to_string(b_Combat_power_Value);

  current_Power_Enegi = kStartEnergy;
  heath_Boss_Slider = healthBar;
  boss_Power_Text = B_Kivar_Power;
  // Has to follow the two assignments above it: it prints the new energy into the text just
  // stored.
  showEnergy();

  // Set back to 1 first, so that a ceiling missing from the table does not keep a rate from an
  // earlier call.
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
  // Places 0 and 1 take the direct path; the power-up starts with the second boss.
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
  // From here the boss is in the same state as after the direct entrance.
  isBoss_begin = true;
  if (ani) ani->setTrigger("Is_Begin");
}

void Boss_Controller::Boss_Incret_Enegy_Every_Attack() {
  // The cap holds the gain at the ceiling: 248 of 250 becomes 250, not 253.
  current_Power_Enegi = std::min(current_Power_Enegi + 5, max_Power_Enegi);
  showEnergy();
}

void Boss_Controller::End_Attack() {
  if (ani) ani->setTrigger("Idle");
  // The flags are set even without an animator, so the attack still counts as over.
  is_End_Attack = true;
  is_Lock_Angle = false;
}

// Releases only the angle; End_Attack also marks the attack as finished.
void Boss_Controller::Add_Unlock_Angle() { is_Lock_Angle = false; }

void Boss_Controller::Check_Player_Hurt() {
  // Ends the attack early unless the player's flag is set. With no player found, nothing is cut
  // short.
  if (player_Contro && !player_Contro->is_Player_Hurt_Nomar_Attack) End_Attack();
}

void Boss_Controller::showEnergy() {
  if (boss_Power_Text) boss_Power_Text->text = std::to_string(current_Power_Enegi) + "%";
}

void Boss_Controller::playClip(std::size_t index) {
  // A boss may have fewer clips than the code asks for; a missing one is passed over in silence.
  if (!audi_Boss || index >= clip_Audi_Boss.size()) return;
  audi_Boss->clip = clip_Audi_Boss[index];
  // Stopping first makes the sound start from its beginning even if the last one is still playing.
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
  f["pool"] = ball_Object.size();
}

}  // namespace sky
