#pragma once
// The planet of a planet run: turns the striker's force into a crack (the run is lost) or an
// explosion (one more planet destroyed, paid, graded), moves on to the next planet, and at the
// end of the run writes the best count and grants the record bonus. ZZ_Boss, the boss target,
// is built on it.

#include <array>
#include <string>

#include "engine/core/Script.hpp"
#include "engine/ui/Widgets.hpp"

namespace sky {

class Animator;
class AudioSource;
class Look;
class ParticleSystem;
class Z_PlayerController;

class Z_Planets : public Script {
  SKY_SCRIPT(Z_Planets)

 public:
  Animator* ani = nullptr;
  Animator* mirror_Ani = nullptr;
  Look* planets_S = nullptr;
  // Picture names: 0..17 the planets' looks, 18 the shattered one.
  std::array<std::string, 19> planets_Sprits{};
  AudioSource* audi = nullptr;
  GameObject* effect_Trans = nullptr;
  ParticleSystem* effect = nullptr;
  Z_PlayerController* z_Con = nullptr;
  Animator* text_Ani = nullptr;
  Text* phantram_Text = nullptr;
  Text* pow_Text = nullptr;
  bool is_phantram_Run = false;
  int phantram_Int = 0;
  int incet_PhanTram = 0;
  int planet_Number_Destroy = 0;
  int number_Planet_Record = 0;
  int bouns_Incret_Planet = 0;
  Text* record_Text = nullptr;
  Text* state_Challenge_Text = nullptr;
  float force_Clrack = 0;

  // Presentation: the crack drawn over the planet, the flash of the burst, the running count.
  Look* crack_Look = nullptr;
  GameObject* burst_Flash = nullptr;
  Text* destroyed_Text = nullptr;

  void awake() override;
  void start() override;
  void update() override;
  void inspect(nlohmann::json& fields) const override;

  void Strike_Planet(float a);
  void Clrack_Piece();
  void Next_Planets(int a, float b);
  void End_Clrack_10();
  virtual void Exploy_Planets();
  virtual void Lost_Game();
  void Compolete_Challenge();

 protected:
  // The looks of a strike on the target: a planet cracks or bursts, a boss acts it out itself.
  virtual void showFailed(const char* crackTrigger);
  virtual void showDestroyed(const char* mirrorTrigger);
  // The challenge numbers this target plays (1..5 planets, 6..10 bosses).
  virtual int firstLevel() const { return 1; }
  // A completed or improved run: record bonus, caption, stored best.
  bool completed();
  void finishLost();
  void showCount();
  void newLook();
  bool muted_ = false;
  std::string state_;  // the planet animator's state last seen (for the crack's look)
};

}  // namespace sky
