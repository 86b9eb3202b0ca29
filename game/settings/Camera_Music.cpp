#include "game/settings/Camera_Music.hpp"

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/settings/GameSettings.hpp"

namespace sky {

const MethodTable& Camera_Music::methodTable() {
  static const MethodTable table =
      Methods<Camera_Music>("Camera_Music").add("OnMusic", &Camera_Music::OnMusic).build();
  return table;
}

void Camera_Music::start() {
  isMute = engine().store().getInt(keys::MUTE);
  followMute();
  seenSettings_ = GameSettings::revision();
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

// The toggle and the settings' music volume are one thing: muted is a volume of 0, and
// un-muting brings back the volume there was.
void Camera_Music::followMute() {
  if (isMute == 1)
    GameSettings::change([](Settings& s) {
      if (s.musicVolume > 0) s.musicBeforeMute = s.musicVolume;
      s.musicVolume = 0;
    });
  else if (isMute == 0)
    GameSettings::change([](Settings& s) {
      if (s.musicVolume == 0) s.musicVolume = s.musicBeforeMute > 0 ? s.musicBeforeMute : 100;
    });
}

void Camera_Music::update() {
  // The settings screen may have turned the music down to nothing or back up.
  if (seenSettings_ == GameSettings::revision()) return;
  seenSettings_ = GameSettings::revision();
  const int mute = engine().store().getInt(keys::MUTE);
  if (mute == isMute || (mute != 0 && mute != 1)) return;
  isMute = mute;
  if (musicImage) musicImage->sprite = isMute ? spriteMute : spriteNomar;
  if (audioSource) audioSource->setVolume(isMute ? 0.f : 1.f);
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
  followMute();
  seenSettings_ = GameSettings::revision();
}

void Camera_Music::inspect(nlohmann::json& f) const {
  f["isMute"] = isMute;
}

}  // namespace sky
