#include "game/core/Camera_Music.hpp"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/core/StoreKeys.hpp"

namespace sky {

const MethodTable& Camera_Music::methodTable() {
  static const MethodTable table =
      Methods<Camera_Music>("Camera_Music").add("OnMusic", &Camera_Music::OnMusic).build();
  return table;
}

void Camera_Music::start() {
  isMute = engine().store().getInt(keys::MUTE);
  // Any other stored value is left alone: the toggle keeps the look the scene gave it.
  if (isMute == 0) {
    if (musicImage) musicImage->sprite = spriteNomar;
    if (audioSource) audioSource->setVolume(1);
  } else if (isMute == 1) {
    if (musicImage) musicImage->sprite = spriteMute;
    if (audioSource) audioSource->setVolume(0);
  }
  // The tune always runs, silent while muted, so unmuting brings it straight back.
  if (audioSource && !audioSource->clip.empty()) {
    audioSource->loop = true;
    audioSource->play();
  }
}

void Camera_Music::OnMusic() {
  if (isMute == 1) {
    if (musicImage) musicImage->sprite = spriteNomar;
    if (audioSource) audioSource->setVolume(1);
    isMute = 0;
  } else if (isMute == 0) {
    if (audioSource) audioSource->setVolume(0);
    if (musicImage) musicImage->sprite = spriteMute;
    isMute = 1;
  } else {
    return;
  }
  engine().store().setInt(keys::MUTE, isMute);
  engine().store().flush();
}

void Camera_Music::inspect(nlohmann::json& f) const {
  f["isMute"] = isMute;
}

}  // namespace sky
