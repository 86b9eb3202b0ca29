#pragma once
// The player's fighter in both fight scenes. At creation it finds its partners, reads the chosen
// fighter and its stored upgrade levels, takes the fighter's base-form animation set, builds its
// projectile pool and derives the numbers the fight runs on: health, damage, energy, cool-downs
// and the combat-power figure.
//
// In the fight it follows the stick and the fight buttons: the buffered four-hit chain, the dash,
// three skills, guard, charging and transformations; it takes the boss's hits through its
// hurt-box (Player_Collider_Controller) and fires its projectiles from a pool. Much of it is
// driven by its animation clips, whose events call the operations listed under "clip events".
//
// The class spans PlayerController.cpp (set-up, stats, the frame, the method table, inspection),
// PlayerController_Actions.cpp (stick, chain, dash, skills, guard, cool-downs),
// PlayerController_Energy.cpp (charging, forms), PlayerController_Hits.cpp (hits, knock-back,
// death) and combo/PlayerController_Combo.cpp (the special combo). Its tuning numbers are in
// PlayerController_Rules.hpp, its tables in PlayerTables.hpp.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Script.hpp"
#include "engine/core/WeakRef.hpp"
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
class Ball_Skill_Controller;
class Effect_Controller;
enum class PlayerClip : std::size_t;

// The fighter's cool-downs, in the order of time_Skill_for_Active and the button texts.
enum class CoolDown : std::size_t { Skill1, Skill2, Skill3, Dash, SpectCombo };
inline constexpr std::size_t kCoolDownCount = 5;

class PlayerController : public Script {
  SKY_SCRIPT(PlayerController)

 public:
  // The cool-down slots point into the fighter itself: it is never copied.
  PlayerController() = default;
  PlayerController(const PlayerController&) = delete;
  PlayerController& operator=(const PlayerController&) = delete;

  // --- wired by the scene
  AudioSource* kivar_Power_Audi = nullptr;
  WeakRef<GameObject> cb_Scenes_Controll;  // the special-combo scene controller, when present
  GameObject* ui_Canvas = nullptr;
  GameObject* black_Combo_Background = nullptr;
  Text* player_Power_Text = nullptr;
  ParticleSystem* partival_Effect = nullptr;
  ParticleSystem* dash_Trail = nullptr;  // streaks behind the fighter while it dashes
  Animator* spect_Combo_Aura = nullptr;
  std::vector<Vec3> pos_Effect_Combo_1, pos_Effect_Combo_2;
  std::vector<std::string> clip_Audi;  // sound clips by PlayerClip (kPlayerClips)
  int number_Ball_Skill = 0;
  Text* combat_power_Text = nullptr;
  Slider* slider_Player_Health = nullptr;
  std::array<Button*, 2> skill_2_3_Button{};
  std::array<Image*, 2> skill_2_3_Image{};
  Image *skill_1_Image = nullptr, *skill_2_Image = nullptr, *skill_3_Image = nullptr;
  Image *dash_Image = nullptr, *spect_Combo_Image = nullptr;
  std::array<Text*, kCoolDownCount> text_Time_Skill_For_Active{};
  GameObject* kivar_Object = nullptr;
  Button* kivar_Button = nullptr;
  Image* kivar_Image = nullptr;
  std::string kivar_Unlock_Image;
  Text* kivar_Text = nullptr;

  // --- partners, found at creation
  // The fighter's own components: they go together with this script.
  Animator* ani = nullptr;
  Body* rb = nullptr;
  AudioSource* audi = nullptr;
  // Other objects of the scene, held weakly; the boss changes (and the old one is destroyed)
  // with each fight of a challenge line-up.
  WeakRef<GameObject> game_Object;
  WeakRef<GameController> gameControll;
  WeakRef<CameraShaker> camera_Shaker;
  WeakRef<GameObject> main_Cam_object;
  WeakRef<GameObject> effect_Combo_Obj;
  WeakRef<Effect_Controller> effect_Combo_Control;
  WeakRef<GameObject> boss_Object;
  WeakRef<Boss_Controller> boss_Comtroll;
  WeakRef<Animator> boss_Ani;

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
  std::array<float, kCoolDownCount> time_Skill_for_Active{};  // skill 1, 2, 3, dash, special combo
  std::array<int, kCoolDownCount> int_Time_Skill_For_Active{};
  Vec3 combo_Position;
  std::string ball_Skill_Peafabs;  // the projectile template's path ("" when none)
  std::vector<GameObject*> ball_Object;
  std::vector<Ball_Skill_Controller*> ball_Con;
  int score_Ball = 0;
  std::string nvik_Boom_Peafabs;
  GameObject* nvik_Boom_Object = nullptr;
  Ball_Skill_Controller* nvik_Boom_Contro = nullptr;

  // --- control
  float horizontal_Value = 0, vertical_Value = 0;
  float player_Pos_horizontal_B = 0, player_Pos_horizontal_A = 0;
  float sosanh_Pos_Boss_Vs_Player_Pos_X = 0;
  float angle = 0;
  float raw_P_Current_Power_enegi = 0;
  float p_Hurt_Vector_X = 0, p_Hurt_Vector_Y = 0;
  Vec3 p_Fly_Vector;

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
  void update() override;
  void fixedUpdate() override;
  void lateUpdate() override;
  void onTriggerEnter(const Contact& contact) override;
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

  // --- fight buttons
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
  // The Guard and Charge buttons (keys, pad and touch alike): held, they act until let go; with
  // the settings' TOGGLE, a press starts and the next press stops, and letting go does nothing.
  void Guard_Down();
  void Guard_Up();
  void Charge_Down();
  void Charge_Up();
  // Ends a guard or a charge that a toggle keeps going (the fight pauses); a held one is left
  // to its button.
  void letGoToggled();
  void Kivar_Power_Level_Up();
  void Add_Spect_Combo_Player_Boss();

  // --- energy
  void Player_Incret_Enegy_Every_Attack();

  // --- damage taken (the hurt-box calls this with the hit kind 2..6 and its damage)
  void Add_Dame_Player_Hit_Dame(int kind, int damage);
  void Force_When_Spec_Hit();
  void Add_Death_Player_Ani();

  // --- projectiles
  void Add_Ball_Skill();
  void Add_Nvik_Boom();

  // --- clip events
  void Check_Combo_2();
  void Check_Combo_3();
  void Check_Combo_4();
  void End_Attack_4();
  void End_Dash();
  void Check_Spect_Combo_Player_Boss(int ignored);
  void EndSkill();
  void Check_Idle_Animation();
  void Check_Kivar_Level_Up();
  void Add_Idle_New_Kivar();
  void Show_Kivar_Effect();
  void Player_End_Hurt_Combo();
  void Check_Health_Player();
  void Add_velocity_Zero_Death();
  void Add_Sound_Summon_Player();
  void Add_Sound_Skill_Combo();
  void Add_Sound_Skill_2();
  void Add_Exploy_Effect();
  void Add_Sound_Tivra_Combo();
  void Add_Sound_Tivra();
  void Add_Sound_Punch_Combo();
  void Add_Sound_Punch_Hit();
  void Add_Sound_Sword_Hit();
  void Add_Sound_Combo_Kivar();
  void Add_Camera_Shaker_Small();
  void Add_Camera_Shaker_Laght();
  void Add_KV_Shaker_Laght();
  void Add_Endless_Shaker_Small();
  void End_Camera_Shaker_Laght();

  // ==== special combo (defined in PlayerController_Combo.cpp) ====
  Vec3 this_Player_Current_Pos;   // where the fighter stood when the combo began
  bool is_Combo_3_Tivra = false;  // the sky route's second ending is the beam, not the blast
  void Add_Combo_1_Animation();
  void Add_next_Step_Combo();
  void Combo_1_4_TranSlate();
  void Add_Punch_Effect();
  void Add_Effect();
  void Add_Sword_Poldar_Effect_Combo_1();
  void EndCombo();
  void Add_Combo_2_Animation();
  void Combo_2_Add_Player_poss();
  void Combo_2_Boss_Hit();
  void Combo_2_End_State_1();
  void Combo_2_End_State_2();
  void Combo_2_End_State_3();
  void End_Combo_3_Stage_1();
  void End_Combo_3_Stage_2();
  void End_Combo_3_Stage_3();
  void End_Combo_3_Stage_4();
  void Set_Time_Wait_Death_Boss_Combo();
  // The jump to the boss that opens the combo (the teleport clip's event).
  void startSpectCombo();
  // ==== end of special combo ====

 private:
  void buildProjectilePool();
  bool fightHeld() const;
  // Who asks to start: most actions wait for the fighter's entry and for a running chain to end;
  // the attack button buffers into a running chain; guard and charge do not wait for the entry.
  enum class Asker { Action, Attack, Stance };
  // The one test of whether the fighter may start something now.
  bool mayStart(Asker asker) const;
  // An action with a cool-down and an energy price: free, cooled down and paid for.
  bool mayStartCooled(CoolDown which, int cost) const;
  void showEnergy();
  void startCoolDown(CoolDown which);
  void runCoolDowns();
  void chargeStep();
  void move();
  void faceBoss();
  void playClip(PlayerClip clip);
  void shake(float power, float duration, float slowDown);
  void setVelocity(Vec2 v);
  void hurtClip();
  void knockDownThrow();
  void flyAlongHurtVector();  // off along p_Hurt_Vector at knock-back speed
  void dieFromHit();
  void showHitEffect(int number);
  void clearActionTriggers();
  void startClip(const char* trigger);
  void deathDescent();
  void applyKivarForm(int form);
  void setAuraLook(float strength);
  float formAura_ = 0;  // the figure's aura strength in the current form

  // One cool-down as its button shows it. The flag that blocks the action, the length and the
  // seconds left are the fighter's own named fields and the ring and the seconds text are wired
  // by the scene, so the slot points at them; the ring's fill is kept here as well, so a missing
  // image never keeps an action locked.
  struct CoolDownSlot {
    bool* running;
    Image* const* ring;
    Text* const* seconds;
    const float* length;
    float* left;
    int* shownLeft;
    float fill;
  };
  // clang-format off
  std::array<CoolDownSlot, kCoolDownCount> coolDowns_{{
      {&isTime_Skill_1,     &skill_1_Image,     &text_Time_Skill_For_Active[0], &time_Skill_1,
       &time_Skill_for_Active[0], &int_Time_Skill_For_Active[0], 0},
      {&isTime_Skill_2,     &skill_2_Image,     &text_Time_Skill_For_Active[1], &time_Skill_2,
       &time_Skill_for_Active[1], &int_Time_Skill_For_Active[1], 0},
      {&isTime_Skill_3,     &skill_3_Image,     &text_Time_Skill_For_Active[2], &time_Skill_3,
       &time_Skill_for_Active[2], &int_Time_Skill_For_Active[2], 0},
      {&isTime_Dash,        &dash_Image,        &text_Time_Skill_For_Active[3], &time_Dash,
       &time_Skill_for_Active[3], &int_Time_Skill_For_Active[3], 0},
      {&isTime_Spect_Combo, &spect_Combo_Image, &text_Time_Skill_For_Active[4], &Time_Spect_Combo,
       &time_Skill_for_Active[4], &int_Time_Skill_For_Active[4], 0},
  }};
  // clang-format on
};

}  // namespace sky
