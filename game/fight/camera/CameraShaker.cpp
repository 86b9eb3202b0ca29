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
  camera_Trans->localPosition =
      shakeFrame(engine(), camera_Trans->localPosition, WhileTimeStands::Jitter);
}

float CameraShaker::shakeScale() {
  return GameSettings::get().shake / 100.f;
}

void CameraShaker::inspect(nlohmann::json& f) const {
  inspectShake(f);
}

// ------------------------------------------------------------------ the shake

void CameraShake::Begin_Camera_Shaker(float power, float duration, float slowDown) {
  power_Shaker = power;
  duration_Shaker = duration;
  slowDow_Amorn_Shaker = slowDown;
  is_Camera_Shaker_Active = true;
}

void CameraShake::End_Camera_Shaker() {
  slowDow_Amorn_Shaker = kCutShort;
}

Vec3 CameraShake::shakeFrame(Engine& engine, Vec3 now, WhileTimeStands still) {
  if (!is_Camera_Shaker_Active) return now;
  if (duration_Shaker <= 0) {
    is_Camera_Shaker_Active = false;
    duration_Shaker = intial_Duration;
    return start_Position;
  }
  const float dt = engine.time().deltaTime;
  if (still == WhileTimeStands::Rest && dt <= 0) return start_Position;
  // The draw happens whatever the player's shake strength, so the game's random numbers run
  // the same under every setting.
  const Vec3 at = start_Position +
                  engine.random().insideUnitSphere() * (power_Shaker * CameraShaker::shakeScale());
  duration_Shaker -= dt * slowDow_Amorn_Shaker;
  return at;
}

void CameraShake::inspectShake(nlohmann::json& f) const {
  f["power_Shaker"] = power_Shaker;
  f["duration_Shaker"] = duration_Shaker;
  f["slowDow_Amorn_Shaker"] = slowDow_Amorn_Shaker;
  f["is_Camera_Shaker_Active"] = is_Camera_Shaker_Active;
}

}  // namespace sky
