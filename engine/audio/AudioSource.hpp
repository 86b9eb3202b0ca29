#pragma once
#include <string>

#include "engine/core/Object.hpp"

namespace sky {

// A sound emitter. The clip is a name from the sound bank; the platform plays it.
class AudioSource : public Component {
 public:
  std::string clip;
  bool loop = false;
  float volume() const { return volume_; }
  void setVolume(float v);
  void play();
  void stop();
  bool playing() const { return playing_; }
  int playCount() const { return plays_; }  // how often play() was called (tests, overlays)

 private:
  float volume_ = 1;
  bool playing_ = false;
  int plays_ = 0;
};

}  // namespace sky
