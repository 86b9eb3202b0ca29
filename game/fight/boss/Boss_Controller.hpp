#pragma once
// The computer-controlled opponent, one on each boss template. The match controller creates the
// boss and hands it its strength (Add_Ability_Boss); the boss's entrance clip then lets it act.
//
// Every frame the boss decides between walking up, idling and its actions (melee string,
// teleporting blades, dash, energy balls, the large projectile, the beam, charging, a pause);
// most of what follows an action is driven by its animation clips, which call the operations
// below by name. The player's blows reach it through its hurt-box (Boss_Collider_Check).

#include <string>
#include <vector>

#include "engine/core/Script.hpp"
#include "engine/core/WeakRef.hpp"
#include "engine/math/Vec.hpp"
#include "game/fight/boss/BossTables.hpp"

namespace sky {

class Animator;
class AudioSource;
class Body;
class Slider;
class Text;
class GameController;
class PlayerController;
class CameraShaker;
class Look;
class Ball_Skill_Controller;

// What the boss is doing, as one value. Its flags (which the fight's rules name) stay the truth;
// the phase is the first of these that they show, in this order.
enum class BossPhase {
  Dead,
  Entrance,   // not yet begun
  ComboHeld,  // held by the fighter's special combo
  Guarding,
  Flying,  // sent flying by a heavy blow (fly arena)
  Hurt,    // reeling from a blow
  Dashing,
  Charging,
  Idling,
  Acting,       // an action's clip is running
  CoolingDown,  // an action (or a pause) is over and its cool-down runs
  Walking,
  Ready,  // free to decide
};
const char* bossPhaseName(BossPhase phase);

class Boss_Controller : public Script {
  SKY_SCRIPT(Boss_Controller)

 public:
  // --- set on the template
  int max_Power_Enegi = 250;
  float distance_Attack = 2.5f;
  float skill_1_Distan_Need = 9;
  float skill_1_2_Distan_Need = 9;
  AudioSource* audi_Kivar_Boss = nullptr;
  bool is_Has_partical_Effect = false;
  GameObject* kivar_Partial_Object = nullptr;
  std::vector<std::string> clip_Audi_Boss;  // by BossClip (BossTables.hpp)
  std::string name_Ball_Skill_2;            // small energy-ball template
  std::string boss_Skill_2_Name;            // large "Skill_2" projectile template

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
  bool entrance_Over = false;  // its entrance has played; the fight's opening may still hold it
  int number_Blade_Attack = 0, current_Number_Blade_Attack = 0;
  bool boss_is_Death = false;

  // --- damage, guard, flight
  bool is_Boss_Defe = false;
  int defe_Random_Score = 0;
  bool isHurt_Boss = false;
  int hurt_Ani_Score = 0;
  bool is_Fly_Hurt = false;
  float hurt_Vector_X = 0, hurt_Vector_Y = 0;
  Vec3 fly_Vector;
  bool is_Boss_Dash = false;

  // --- held by the player's special combo: flown along paths relative to the camera
  bool is_Get_Combo_Player_Active = false;
  bool is_Next_Combo = false;
  bool is_Begin_Combo = false;  // the leg's start point is reached; heading for its end point
  Vec3 begin_Combo_Vector, combo_Vector;
  float speed_Combo = 0;
  int number_Boss_Vector_Combo = 0;  // leg of the route that ends in the arena's corner (0..5)
  bool player_Left_Or_Right = false;
  int player_Combo_2_Step = 0;   // step of the throw route (0, 2, 3, 4)
  Vec3 pos_Combo2;               // camera position when the throw or the sky launch began
  int random_Combo_3_Stage = 0;  // ending drawn for the sky route (1..3)

  // --- projectiles, created once and reused
  int number_Ball_Skill = 0;
  std::vector<GameObject*> ball_Object;
  std::vector<Ball_Skill_Controller*> ball_Con;
  int score_Ball = 0;
  GameObject* boss_Skill_2_Object = nullptr;
  Ball_Skill_Controller* boss_Skill_2_Con = nullptr;

  // --- partners
  // Other objects of the scene are held weakly; the boss's own components (ani, rb, audi_Boss)
  // go together with it and stay plain.
  AudioSource* audi_Boss = nullptr;
  WeakRef<GameController> game_Controll;
  WeakRef<GameObject> player_Object;
  WeakRef<PlayerController> player_Contro;
  WeakRef<Animator> player_Ani;
  Animator* ani = nullptr;
  Body* rb = nullptr;
  WeakRef<GameObject> hit_Attack_Effect_Contro;
  WeakRef<CameraShaker> camera_Boss_Shaker;
  WeakRef<GameObject> main_Camera_Pos;
  Slider* heath_Boss_Slider = nullptr;
  Text* boss_Power_Text = nullptr;

  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void lateUpdate() override;
  void onTriggerEnter(const Contact& contact) override;
  void inspect(nlohmann::json& fields) const override;

  BossPhase phase() const;

  // Health and damage arguments, scaled by the arena and the boss's place in a line-up.
  void Add_Ability_Boss(int a, int b, Slider* healthBar, Text* B_Kivar_Power, Text* B_Combat_Power);
  void Boss_Begin_Active();
  void Boss_End_Kivar_Up();
  void Boss_Incret_Enegy_Every_Attack();
  void End_Attack();
  void Add_Unlock_Angle();
  void Check_Player_Hurt();

  // --- actions and their clip events
  void Add_Dash_Skill();
  void End_Dash_Boss_1();
  void End_Dash_Boss_2();
  void Check_Blade_Attack();
  void Add_Blade_Attack();
  void End_Balde_Attack();
  void Add_Ball_Skill();
  void Add_Skill_Range_2();
  void Add_Camera_Shaker_Combo();
  void Add_KV_Shaker_Laght();
  void End_Camera_Shaker_Laght();
  void Add_Sound_Punch_Boss_Attack();
  void Add_Sound_Sword_Attack();
  void Add_Sound_Boss_Skill_1();
  void Add_Sound_Boss_Tivra();
  void Add_Sound_Combo();

  // --- the special combo, boss side
  void Add_Combo(bool left_Or_Right);
  void Add_Combo_1_Vector();
  void Add_player_Combo_1_Animation();
  void Add_Combo_2_Step_0();
  void Add_Combo_2_Step_1();
  void Add_Combo_2_Step_2();
  void Add_Combo_2_Step_3();
  void Add_Combo_3_Step_1();
  void Add_Combo_3_Step_2();
  void Add_Begin_Boss_Spect_Combo();
  void Add_Hit_Tivra_Dame();
  void End_Combo_Hurt();
  void Invonke_End_hurt();

  // --- damage, guard and death
  // One blow of the given kind (0, 3..7 from the hurt-box; 8, 9 from the special combo).
  void Add_Dame_Player_Hit_Boss(int kind);
  void Set_Boss_Defe_Ani();
  void End_Boss_Defe();
  void Force_When_Spec_Hit();
  void Add_Death_Boss_Ani();
  void Check_Health_Boss();
  void Add_velocity_Zero_Death();
  void Check_Boss_Idle();

 private:
  // May the boss act on its own this frame? Its entrance is over, the fight is neither held nor
  // over, it is alive and not reeling from a blow.
  bool mayAct() const;
  // Every action starts alike: its clip's trigger, busy until the clip ends, then `coolDown`
  // seconds before the next decision.
  void startAction(const char* trigger, float coolDown);
  // One decision of each table; the draw is kept in state_Boss_Player.
  void nearDecision();
  void farDecision();
  void melee();
  void skill(const char* trigger, int cost, bool locksAngle);
  void quickBlade();
  void bladeSeries(int strikes);
  void charge();
  void pause();
  float coolDownDraw();
  void endCharge();
  void dropAfterDeath(float dt);
  void bladeTeleport();
  void hurtReaction();
  void storyKnock();
  void relaunch();
  void die(bool withShow);
  void spark(int kind);
  void shake(float power, float duration, float decay);
  void setVelocity(Vec2 v);
  // Sets one trigger and clears any other still waiting, so a stale one never cuts in later.
  // Refused once the boss is dead, unless the special combo holds it.
  void setOnly(const char* trigger);
  bool frozen() const;
  bool comboCinematic() const;
  void showEnergy();
  void playClip(BossClip clip);
  // One frame along the combo path; legs end in the route's next step.
  void comboPath(float dt);
  float cameraX() const;
  Vec3 cameraPosition() const;
  float playerScaleX() const;

  // The charging hum and aura stop with the charge, whatever ends it.
  void stopChargeShow();

  // A flight (the combo's legs, a dead boss's drop) has arrived within this squared distance.
  static constexpr float kArrived = 1e-10f;

  Look* figure_Look = nullptr;  // flashed white by a blow
};

}  // namespace sky
