#pragma once
// The strike scenes' camera: follows the running striker, and while it stands shakes about its
// rest position the way the fight's camera does (CameraShake, so the player's screen-shake
// setting holds here too). Z_Camera is the boss scene's.

#include "engine/core/Script.hpp"
#include "game/fight/camera/CameraShaker.hpp"

namespace sky {

class AudioSource;
class Z_PlayerController;

class Z_Planet_Camera : public Script, public CameraShake {
  SKY_SCRIPT(Z_Planet_Camera)

 public:
  Z_Planet_Camera() : CameraShake(kSlowDown) {}

  GameObject* player_Trans = nullptr;
  float value_Btween_Player_Camera = 3;
  GameObject *this_Trans = nullptr, *camera_Trans = nullptr;
  Z_PlayerController* zz_Player_Con = nullptr;
  AudioSource* audioSource = nullptr;

  void awake() override;
  void start() override;
  void lateUpdate() override;
  void inspect(nlohmann::json& fields) const override;

 private:
  static constexpr float kSlowDown = 3;  // a shake's slow-down until one is asked for
};

class Z_Camera : public Z_Planet_Camera {
  SKY_SCRIPT(Z_Camera)
};

}  // namespace sky
