#pragma once
// The player's fighter in both fight scenes. At creation it finds its partners, reads the chosen
// fighter and its stored upgrade levels, takes the fighter's base-form animation set, builds its
// projectile pool and derives the numbers the fight runs on: health, damage, energy, cool-downs
// and the combat-power figure.
//
// Fighting itself (joystick, attack chain, dash, skills, guard, charging, transformations, the
// special combo, damage taken) hangs off the operations marked "fighter actions" below; they are
// bound to the fight buttons already and do their work once the fighter's actions are in.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Script.hpp"
#include "engine/math/Vec.hpp"

namespace sky {

class Animator;
class AudioSource;
class Body;
class Button;
class Image;
class Slider;
class Text;
class ParticleSystem;
class GameController;
class CameraShaker;
class Boss_Controller;

class PlayerController : public Script {
  SKY_SCRIPT(PlayerController)

 public:
  // The player's attack damage now; every blow on the boss is computed from it.
  static inline int current_Dame_Player = 0;

  // --- wired by the scene
  AudioSource* kivar_Power_Audi = nullptr;
  GameObject* cb_Scenes_Controll = nullptr;  // the special-combo scene controller, when present
  GameObject* ui_Canvas = nullptr;
  GameObject* black_Combo_Background = nullptr;
  Text* player_Power_Text = nullptr;
  ParticleSystem* partival_Effect = nullptr;
  Animator* spect_Combo_Aura = nullptr;
  std::vector<Vec3> pos_Effect_Combo_1, pos_Effect_Combo_2;
  std::vector<std::string> clip_Audi;
  int number_Ball_Skill = 0;
  Text* combat_power_Text = nullptr;
  Slider* slider_Player_Health = nullptr;
  std::array<Button*, 2> skill_2_3_Button{};
  std::array<Image*, 2> skill_2_3_Image{};
  Image *skill_1_Image = nullptr, *skill_2_Image = nullptr, *skill_3_Image = nullptr;
  Image *dash_Image = nullptr, *spect_Combo_Image = nullptr;
  std::array<Text*, 5> text_Time_Skill_For_Active{};
  GameObject* kivar_Object = nullptr;
  Button* kivar_Button = nullptr;
  Image* kivar_Image = nullptr;
  std::string kivar_Unlock_Image;
  Text* kivar_Text = nullptr;

  // --- partners, found at creation
  Animator* ani = nullptr;
  Body* rb = nullptr;
  AudioSource* audi = nullptr;
  GameObject* game_Object = nullptr;
  GameController* gameControll = nullptr;
  CameraShaker* camera_Shaker = nullptr;
  GameObject* main_Cam_object = nullptr;
  GameObject* effect_Combo_Obj = nullptr;
  GameObject* boss_Object = nullptr;
  Boss_Controller* boss_Comtroll = nullptr;
  Animator* boss_Ani = nullptr;

  // --- stats
  int character_Selected = 0;
  int character_Level = 0;
  int current_Health_Level = 0, current_Mana_Level = 0, current_Dame_Level = 0;
  int current_Skill_1_Level = 0, current_Skill_2_Level = 0, current_Skill_3_Level = 0;
  int current_Combo_Level = 0;
  int current_Kiva_Level = 0;
  int score_Level_Kivar = 0;
  int start_Health = 0;
  int current_Player_Health = 0;
  int start_Dame_Player = 0;
  int p_Max_Power_Enegi = 0;
  int p_Current_Power_Enegi = 0;
  float incre_Power_Enegi = 0;
  int combat_power_Value = 0;
  float moveSpeed = 0;
  float time_Skill_1 = 0, time_Skill_2 = 0, time_Skill_3 = 0, time_Dash = 0, Time_Spect_Combo = 0;
  bool isTime_Skill_1 = false, isTime_Skill_2 = false, isTime_Skill_3 = false;
  bool isTime_Dash = false, isTime_Spect_Combo = false;
  std::array<float, 5> time_Skill_for_Active{};  // skill 1, 2, 3, dash, special combo
  std::array<int, 5> int_Time_Skill_For_Active{};
  Vec3 combo_Position;
  std::string ball_Skill_Peafabs;  // the projectile template's path ("" when none)
  std::vector<GameObject*> ball_Object;
  int score_Ball = 0;
  std::string nvik_Boom_Peafabs;
  GameObject* nvik_Boom_Object = nullptr;

  // --- fight flags (their rules live with the fighter actions)
  bool isSkill = false, is_Player_Hurt = false, is_Player_Death = false, is_Player_Begin = false;
  bool isAttack_Combo = false, isAttack_NextCombo = false, isAttack_LastCombo = false;
  int score_Attack = 0, player_Combo = 0;
  bool is_Combo_Active = false, isDash_Active = false, is_Player_Angle_Lock = false;
  bool is_Player_Hurt_Nomar_Attack = false, is_Player_Defe = false, is_Player_Fly_Hurt = false;
  int p_Hurt_Ani_Score = 0;
  bool is_Player_Kivar_Power = false;

  void awake() override;
  void start() override;
  void inspect(nlohmann::json& fields) const override;

  // --- set-up and derived stats
  void Get_Ability_Player();
  void Load_Level_Ablity();
  void Load_Kivar_Animation();
  void Add_Level_Health();
  void Add_Level_Dame();
  void Add_Level_Mana();
  void Add_Level_Skill_1();
  void Add_Level_Skill_2();
  void Add_Level_Skill_3();
  void Add_Level_Spect_Skill();
  void Set_Total_Combat_Power();
  // Points every later action at this boss (called again for each boss of a line-up).
  void Load_Boss_Tag(GameObject* boss);
  // The fighter's entry into the fight, called by the fight's opening sequence.
  void Load_Begin_Player_Active();

  // --- fighter actions (bound to the fight buttons; filled in with the fighter's actions)
  void Attack_Combo_Player();
  void Dash_Player();
  void Skill_1();
  void Skill_2();
  void Skill_3();
  void Click_JoyStick();
  void Start_Defen_Player();
  void End_Defen_Player();
  void Start_Kivar_Power();
  void End_Kivar_Power();
  void Kivar_Power_Level_Up();
  void Add_Spect_Combo_Player_Boss();

 private:
  void buildProjectilePool();
};

}  // namespace sky
