#pragma once
// The strike scenes' camera: follows the running striker, and while it stands shakes about its
// rest position on request. Z_Camera, the boss scene's, adds the request as one call.

#include "engine/core/Script.hpp"

namespace sky {

class AudioSource;
class Z_PlayerController;

class Z_Planet_Camera : public Script {
  SKY_SCRIPT(Z_Planet_Camera)

 public:
  GameObject* player_Trans = nullptr;
  float value_Btween_Player_Camera = 3;
  GameObject *this_Trans = nullptr, *camera_Trans = nullptr;
  Z_PlayerController* zz_Player_Con = nullptr;
  float power_Shaker = 0;
  float duration_Shaker = 0;
  float slowDow_Amorn_Shaker = 3;
  bool is_Camera_Shaker_Active = false;
  Vec3 start_Position;
  float intial_Duration = 0;
  AudioSource* audioSource = nullptr;

  void awake() override;
  void start() override;
  void lateUpdate() override;
  void inspect(nlohmann::json& fields) const override;

  void End_Camera_Shaker();
};

class Z_Camera : public Z_Planet_Camera {
  SKY_SCRIPT(Z_Camera)

 public:
  void Begin_Camera_Shaker(float a, float b, float c);
};

}  // namespace sky
