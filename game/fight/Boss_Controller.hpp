#pragma once
// The computer-controlled opponent, one on each boss template. The match controller creates the
// boss and hands it its strength (Add_Ability_Boss); the boss's entrance clip then lets it act.
//
// The decision loop, the attacks, damage, guard and death build on the state laid down here.

#include <string>
#include <vector>

#include "engine/core/Script.hpp"

namespace sky {

class Animator;
class AudioSource;
class Body;
class Slider;
class Text;
class GameController;
class PlayerController;
class CameraShaker;

class Boss_Controller : public Script {
  SKY_SCRIPT(Boss_Controller)

 public:
  // The current boss's hit value; the player's hurt-box scales it per attack kind.
  static inline int boss_Dame = 0;

  // --- set on the template
  int max_Power_Enegi = 250;
  float distance_Attack = 2.5f;
  float skill_1_Distan_Need = 9;
  float skill_1_2_Distan_Need = 9;
  AudioSource* audi_Kivar_Boss = nullptr;
  bool is_Has_partical_Effect = false;
  GameObject* kivar_Partial_Object = nullptr;
  std::vector<std::string> clip_Audi_Boss;  // 0 entrance, 1 punch, 2 sword, 3 skill 1, ...
  std::string name_Ball_Skill_2;   // small energy-ball template
  std::string boss_Skill_2_Name;   // large "Skill_2" projectile template

  // --- strength and energy
  int start_heath_Boss = 0, current_Heath_Boss = 0;
  int current_Power_Enegi = 0;
  float b_Incre_Power_Enegi = 1;
  float raw_Current_Power_Enegi = 0;
  int b_Combat_power_Value = 0;

  // --- decisions
  float speed = 0;
  float distan = 0;
  int state_Boss_Player = 0;
  bool is_Run_To_Player = false;
  bool isAttack = false;
  bool is_End_Attack = false;
  float timeAttack = 0, time_Wait_Attack = 0;
  float time_Random_Wait_Skill_1 = 0, time_Random_Wait_Skill_2 = 0;
  bool is_Idle_Boss = false;
  float time_Idle_Boss = 0;
  int random_Idle_Boss = 0;
  float time_Random_Idle = 0;
  bool is_Kivar_Power = false;
  bool is_Lock_Angle = false;
  float angle = 0;
  bool isBoss_begin = false;
  int number_Blade_Attack = 0, current_Number_Blade_Attack = 0;
  bool boss_is_Death = false;

  // --- projectiles, created once and reused
  int number_Ball_Skill = 0;
  std::vector<GameObject*> ball_Object;
  int score_Ball = 0;
  GameObject* boss_Skill_2_Object = nullptr;

  // --- partners
  AudioSource* audi_Boss = nullptr;
  GameController* game_Controll = nullptr;
  GameObject* player_Object = nullptr;
  PlayerController* player_Contro = nullptr;
  Animator* player_Ani = nullptr;
  Animator* ani = nullptr;
  Body* rb = nullptr;
  GameObject* hit_Attack_Effect_Contro = nullptr;
  CameraShaker* camera_Boss_Shaker = nullptr;
  GameObject* main_Camera_Pos = nullptr;
  Slider* heath_Boss_Slider = nullptr;
  Text* boss_Power_Text = nullptr;

  void awake() override;
  void start() override;
  void inspect(nlohmann::json& fields) const override;

  // Health and damage arguments, scaled by the arena and the boss's place in a line-up.
  void Add_Ability_Boss(int a, int b, Slider* healthBar, Text* B_Kivar_Power, Text* B_Combat_Power);
  void Boss_Begin_Active();
  void Boss_End_Kivar_Up();
  void Boss_Incret_Enegy_Every_Attack();
  void End_Attack();
  void Add_Unlock_Angle();
  void Check_Player_Hurt();

 private:
  void showEnergy();
  void playClip(std::size_t index);
};

}  // namespace sky
