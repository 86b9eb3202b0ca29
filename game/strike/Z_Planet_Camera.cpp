/*
 * Places the camera once per frame in lateUpdate, either tied to a moving fighter or offset at
 * random around start_Position. The follow branch keeps refreshing start_Position, so a shake
 * after a run centres on the place where the run ended. A shake is just a set of fields, with
 * is_Camera_Shaker_Active as the switch; lateUpdate spends duration_Shaker, then restores position
 * and duration.
 */
#include "game/strike/Z_Planet_Camera.hpp"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/strike/Z_PlayerController.hpp"

namespace sky {

namespace {
constexpr float kCameraDepth = -10;
}

const MethodTable& Z_Planet_Camera::methodTable() {
  static const MethodTable table =
      Methods<Z_Planet_Camera>("Z_Planet_Camera")
          .add("End_Camera_Shaker", &Z_Planet_Camera::End_Camera_Shaker)
          .build();
  return table;
}

const MethodTable& Z_Camera::methodTable() {
  static const MethodTable table =
      Methods<Z_Camera>("Z_Camera").add("End_Camera_Shaker", &Z_Camera::End_Camera_Shaker).build();
  return table;
}

void Z_Planet_Camera::awake() {
  this_Trans = camera_Trans = &gameObject();
  start_Position = gameObject().transform.localPosition;
  // Kept because lateUpdate counts duration_Shaker down and needs the scene's value to put back.
  intial_Duration = duration_Shaker;
}

void Z_Planet_Camera::start() {
  if (!audioSource) return;
  if (!audioSource->clip.empty() && !audioSource->playing()) audioSource->play();
  // Only the two values the toggle writes are understood; anything else leaves the scene's.
  const int mute = engine().store().getInt(keys::MUTE);
  if (mute == 1) audioSource->setVolume(0);
  if (mute == 0) audioSource->setVolume(1);
}

void Z_Planet_Camera::lateUpdate() {
  GameObject& cam = *camera_Trans;
  if (zz_Player_Con && zz_Player_Con->is_Run && player_Trans) {
    cam.transform.localPosition = {player_Trans->position().x + value_Btween_Player_Camera, 0,
                                   kCameraDepth};
    // Returning here also freezes a pending shake: its duration is not spent until the run ends.
    start_Position = cam.transform.localPosition;
    return;
  }
  if (!is_Camera_Shaker_Active) return;
  if (duration_Shaker <= 0) {
    is_Camera_Shaker_Active = false;
    duration_Shaker = intial_Duration;
    cam.transform.localPosition = start_Position;
    return;
  }
  const float dt = engine().time().deltaTime;
  // While time stands (pause, result screen) the picture holds still at the rest position.
  if (dt <= 0) {
    cam.transform.localPosition = start_Position;
    return;
  }
  const Vec3 r = engine().random().insideUnitSphere();
  cam.transform.localPosition = {start_Position.x + r.x * power_Shaker,
                                 start_Position.y + r.y * power_Shaker,
                                 start_Position.z + r.z * power_Shaker};
  // A shake lasts duration / decay seconds: 0.1 at decay 3 is about 0.03 s, 5 at decay 0.1 is 50
  // s.
  duration_Shaker -= dt * slowDow_Amorn_Shaker;
}

void Z_Planet_Camera::End_Camera_Shaker() {
  // Ends the shake through the countdown, not at once: at 60 frames a second one frame takes off
  // about 16, and the next lateUpdate restores the rest position.
  slowDow_Amorn_Shaker = 1000;
}

void Z_Camera::Begin_Camera_Shaker(float a, float b, float c) {
  power_Shaker = a;
  duration_Shaker = b;
  slowDow_Amorn_Shaker = c;
  is_Camera_Shaker_Active = true;
}

void Z_Planet_Camera::inspect(nlohmann::json& f) const {
  f["power_Shaker"] = power_Shaker;
  f["duration_Shaker"] = duration_Shaker;
  f["slowDow_Amorn_Shaker"] = slowDow_Amorn_Shaker;
  f["is_Camera_Shaker_Active"] = is_Camera_Shaker_Active;
}

}  // namespace sky
