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
    start_Position = cam.transform.localPosition;
    return;
  }
  // While time stands (pause, result screen) the picture holds still at the rest position.
  cam.transform.localPosition =
      shakeFrame(engine(), cam.transform.localPosition, WhileTimeStands::Rest);
}

void Z_Planet_Camera::inspect(nlohmann::json& f) const {
  inspectShake(f);
}

}  // namespace sky
