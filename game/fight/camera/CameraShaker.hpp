#pragma once
// Jitters the main camera for a while after a hit, a skill or a transformation. Any script may
// start a shake (power, duration, slow-down) or cut it short. The jitter is scaled by the
// player's screen-shake setting (0 keeps the camera still).

#include "engine/core/Script.hpp"
#include "engine/math/Vec.hpp"

namespace sky {

class CameraShaker : public Script {
  SKY_SCRIPT(CameraShaker)

 public:
  float power_Shaker = 0;     // radius of the jitter, world units
  float duration_Shaker = 0;  // runs down at slowDow_Amorn_Shaker per second
  float slowDow_Amorn_Shaker = 1;
  bool is_Camera_Shaker_Active = false;
  Transform* camera_Trans = nullptr;
  Vec3 start_Position;
  float intial_Duration = 0;

  void start() override;
  void update() override;
  void inspect(nlohmann::json& fields) const override;

  // A new call replaces a running shake.
  void Begin_Camera_Shaker(float power, float duration, float slowDown);
  void End_Camera_Shaker();

  // The player's screen-shake strength, 0..1.
  static float shakeScale();
};

}  // namespace sky
