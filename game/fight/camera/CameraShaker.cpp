#include "game/fight/camera/CameraShaker.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "game/core/LevelController.hpp"
#include "game/fight/FightRules.hpp"
#include "game/settings/GameSettings.hpp"

namespace sky {

namespace {
// Ends any running shake within a frame or two.
constexpr float kCutShort = 1000;
}  // namespace

const MethodTable& CameraShaker::methodTable() {
  static const MethodTable table = Methods<CameraShaker>("CameraShaker")
                                       .add("End_Camera_Shaker", &CameraShaker::End_Camera_Shaker)
                                       .build();
  return table;
}

void CameraShaker::start() {
  camera_Trans = &gameObject().transform;
  start_Position = camera_Trans->localPosition;
  intial_Duration = duration_Shaker;
}

void CameraShaker::update() {
  if (!camera_Trans) return;
  // In the fly arena the camera follows the fight: jitter around wherever it is now.
  if (fight::inFlyArena(engine())) start_Position = camera_Trans->localPosition;
  if (!is_Camera_Shaker_Active) return;
  if (duration_Shaker > 0) {
    // The draw happens whatever the player's shake strength, so the fight's random numbers
    // run the same under every setting.
    camera_Trans->localPosition =
        start_Position + engine().random().insideUnitSphere() * (power_Shaker * shakeScale());
    duration_Shaker -= engine().time().deltaTime * slowDow_Amorn_Shaker;
  } else {
    is_Camera_Shaker_Active = false;
    duration_Shaker = intial_Duration;
    camera_Trans->localPosition = start_Position;
  }
}

float CameraShaker::shakeScale() {
  return GameSettings::get().shake / 100.f;
}

void CameraShaker::Begin_Camera_Shaker(float power, float duration, float slowDown) {
  power_Shaker = power;
  duration_Shaker = duration;
  slowDow_Amorn_Shaker = slowDown;
  is_Camera_Shaker_Active = true;
}

void CameraShaker::End_Camera_Shaker() {
  slowDow_Amorn_Shaker = kCutShort;
}

void CameraShaker::inspect(nlohmann::json& f) const {
  f["power_Shaker"] = power_Shaker;
  f["duration_Shaker"] = duration_Shaker;
  f["slowDow_Amorn_Shaker"] = slowDow_Amorn_Shaker;
  f["is_Camera_Shaker_Active"] = is_Camera_Shaker_Active;
}

}  // namespace sky
