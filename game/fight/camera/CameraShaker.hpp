#pragma once
// Jitters the main camera for a while after a hit, a skill or a transformation. Any script may
// start a shake (power, duration, slow-down) or cut it short. The jitter is scaled by the
// player's screen-shake setting (0 keeps the camera still).
//
// CameraShake is the shake itself, kept apart so the planet strike's camera shakes the same way.

#include "engine/core/Script.hpp"
#include "engine/math/Vec.hpp"

namespace sky {

class Engine;

// A shake's state and its frames: while it runs the camera jitters about its rest position, at
// most the power times the player's screen-shake strength away, and the duration runs down at
// the slow-down per second; then the camera is back at rest and the duration what it was at
// start.
class CameraShake {
 public:
  explicit CameraShake(float slowDown = 1) : slowDow_Amorn_Shaker(slowDown) {}

  float power_Shaker = 0;     // radius of the jitter, world units
  float duration_Shaker = 0;  // runs down at slowDow_Amorn_Shaker per second
  float slowDow_Amorn_Shaker;
  bool is_Camera_Shaker_Active = false;
  Vec3 start_Position;  // the rest position
  float intial_Duration = 0;

  // A new call replaces a running shake.
  void Begin_Camera_Shaker(float power, float duration, float slowDown);
  // Ends a running shake within a frame or two.
  void End_Camera_Shaker();

 protected:
  // What a running shake does while time stands (paused, a result on screen).
  enum class WhileTimeStands {
    Jitter,  // goes on jittering (the duration does not run down)
    Rest,    // holds the camera at rest
  };
  // One frame of the shake: where the camera goes; `now`, its place, while no shake runs.
  Vec3 shakeFrame(Engine& engine, Vec3 now, WhileTimeStands still);
  void inspectShake(nlohmann::json& fields) const;
};

class CameraShaker : public Script, public CameraShake {
  SKY_SCRIPT(CameraShaker)

 public:
  Transform* camera_Trans = nullptr;

  void start() override;
  void update() override;
  void inspect(nlohmann::json& fields) const override;

  // The player's screen-shake strength, 0..1.
  static float shakeScale();
};

}  // namespace sky
