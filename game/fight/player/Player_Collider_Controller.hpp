#pragma once
// The fighter's hurt-box: turns contact with the boss's attack shapes into a hit of a kind and a
// damage, flashes the fighter and hands the hit to PlayerController::Add_Dame_Player_Hit_Dame.

#include "engine/core/Script.hpp"

namespace sky {

class Animator;
class AudioSource;
class PlayerController;

class Player_Collider_Controller : public Script {
  SKY_SCRIPT(Player_Collider_Controller)

 public:
  // Wired in the scene. The hurt-box is a child of the fighter and is destroyed with it, so the
  // fighter is always there while this script runs.
  PlayerController* player_Control = nullptr;
  Animator* effect_Ani = nullptr;  // the hurt-box's own: plays the hit flash
  AudioSource* audi = nullptr;     // wired in the scene

  void awake() override;
  void start() override;
  void onTriggerEnter(const Contact& contact) override;

  // Events of the hit-flash clip.
  void Add_Hit_Flash();
  void Add_Sound_Hurt();
};

}  // namespace sky
