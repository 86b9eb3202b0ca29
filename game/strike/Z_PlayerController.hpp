#pragma once
// The striker of a planet run: runs up to the planet, swings the power meter, strikes with the
// frozen value, charges the transformation meter between planets, takes its forms, and at the
// end shows the short result panel and then the final result screen with the run's takings.
// ZZ_Player_Boss, the boss scene's striker, is built on it and changes what differs.

#include <array>
#include <string>
#include <vector>

#include "engine/core/Script.hpp"
#include "engine/ui/Widgets.hpp"

namespace sky {

class Animator;
class AudioSource;
class Z_Planet_Camera;
class Z_Planets;

class Z_PlayerController : public Script {
  SKY_SCRIPT(Z_PlayerController)

 public:
  Z_Planet_Camera* camera_Sha = nullptr;
  int level_Base_Game = 0;
  GameObject* win_Lose_Panel = nullptr;
  Animator* ani = nullptr;
  GameObject* trans = nullptr;
  float speed = 15;
  Vec3 next_Pos{10.5f, -0.35f, 0};
  AudioSource* audi = nullptr;
  // 0 summon, 1 attack, 2 transformation, 3 charge, 4 impact.
  std::vector<std::string> audi_Clip;
  Z_Planets* planet_Scrips = nullptr;

  float force_Clrack = 0;
  int current_Ball = 0, current_Dp = 0;
  Text *z_Ball_Text = nullptr, *z_Dp_Text = nullptr;
  int total_Ball = 0, total_Dp = 0;
  int bouns_Ball = 0, bouns_Dp = 0;
  Text *ball_Earn_Text = nullptr, *ball_Total_Text = nullptr, *bouns_Ball_Text = nullptr;
  Text *dp_Earn_Text = nullptr, *dp_Total_Text = nullptr, *bouns_Dp_Text = nullptr;
  int charater_Selected = 0;

  Slider* kivar_Slider = nullptr;
  int next_Pow_Kivar_Level = 300;
  float kivar_pow = 0;
  bool is_Kivar_Run = false;
  float current_Kivar_Pow = 0;
  int current_Kivar_Level = 1;
  bool is_Up_Kivar = false;

  Slider* power_Slider = nullptr;
  float power_Point = 0.6f;
  bool is_Increct = true;
  bool is_Power_Active = true;
  bool is_Attack_Planet = true;
  bool is_Run = false;

  GameObject *ui_Canvas = nullptr, *pause_Canvas = nullptr, *gameOver_Canvas = nullptr;
  bool is_GameOver = false;
  bool is_Pause_Game = false;
  int check_Lost_Win = 0;

  // Presentation the scene wires: the meter's readout, the form's label, the burst of a
  // transformation.
  Text* power_Value_Text = nullptr;
  Text* form_Text = nullptr;
  GameObject* kivar_Burst = nullptr;
  Text* result_Title_Text = nullptr;  // the short panel's
  Text* final_Title_Text = nullptr;   // the final result screen's

  void awake() override;
  void start() override;
  void update() override;
  void inspect(nlohmann::json& fields) const override;

  void Begin_Scene();
  void Summon_Sound();
  void On_Attack_Planets();
  void Planet_exploy();
  void End_Planet();
  void Kivar();
  void Earn_Ball(int a, int b);
  void Set_Bouns_Ball(int a, int b);
  void Win_Lose_Game_Panel_Fun(int a);
  Routine checkAds();
  void End_Ads();
  void Lost_Game_Player();
  void Pause_Game();
  void Resume_Game();
  void Add_Camera_Shaker_Small();
  void Add_Camera_Shaker_Laght();
  void Add_KV_Shaker_Laght();
  void Add_Endless_Shaker_Small();
  void End_Camera_Shaker_Laght();

  // The shake a request asks for: power, duration, decay rate.
  void shake(float power, float duration, float decay);
  void endShake();

  // The balls this run pays: those earned on the way and the bonus of a new best.
  int runBalls() const;

 protected:
  // The operations the run's animation events call on either striker, added to `m`.
  template <class Z>
  static Methods<Z>& runOperations(Methods<Z>& m) {
    return m.add("Begin_Scene", &Z::Begin_Scene)
        .add("Summon_Sound", &Z::Summon_Sound)
        .add("On_Attack_Planets", &Z::On_Attack_Planets)
        .add("Planet_exploy", &Z::Planet_exploy)
        .add("End_Planet", &Z::End_Planet)
        .add("Kivar", &Z::Kivar)
        .add("Win_Lose_Game_Panel_Fun", &Z::Win_Lose_Game_Panel_Fun)
        .add("End_Ads", &Z::End_Ads)
        .add("Lost_Game_Player", &Z::Lost_Game_Player)
        .add("Pause_Game", &Z::Pause_Game)
        // The name the game calls when its window loses focus.
        .add("PauseGame", &Z::Pause_Game)
        .add("Resume_Game", &Z::Resume_Game)
        .add("Add_KV_Shaker_Laght", &Z::Add_KV_Shaker_Laght)
        .add("Add_Endless_Shaker_Small", &Z::Add_Endless_Shaker_Small)
        .add("End_Camera_Shaker_Laght", &Z::End_Camera_Shaker_Laght);
  }

  // What the boss scene's striker does differently.
  virtual std::string formSetPath(int form) const;  // form 0 = base
  virtual int formCount() const { return 3; }
  virtual int goalAfter(int level) const;
  virtual void arrived();
  virtual void attackAnimation();
  virtual void hitLanded();
  virtual void openResultPanel(int a);
  virtual float endlessShakePower() const { return 0.07f; }
  virtual void summonShake();
  void playClip(int index);
  void showTotals();
  void showMeter();
  void dressForm();

  float restY_ = -0.35f;
  float formAura_ = 0;  // the aura of the current form, at rest
  bool muted_ = false;
};

}  // namespace sky
