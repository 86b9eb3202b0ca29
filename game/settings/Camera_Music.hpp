#pragma once
// The scene's music and the mute toggle.

#include <string>

#include "engine/core/Script.hpp"

namespace sky {

class AudioSource;
class Image;

class Camera_Music : public Script {
  SKY_SCRIPT(Camera_Music)

 public:
  // Wired by the scene.
  std::string spriteNomar = "music_on";
  std::string spriteMute = "music_off";
  Image* musicImage = nullptr;
  AudioSource* audioSource = nullptr;  // carries the scene's looping tune as its clip

  int isMute = 0;

  void start() override;
  void update() override;
  void inspect(nlohmann::json& fields) const override;

  void OnMusic();

 private:
  void followMute();
  int seenSettings_ = -1;
};

}  // namespace sky
