#pragma once
// Sits between the game's sound sources and the sound device and turns every source down by the
// player's music or sound volume, whichever its clip is. A source's own volume (0 while muted,
// say) is kept, so a change of the settings reaches the sounds already playing at once.

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "engine/core/Engine.hpp"

namespace sky {

class VolumeMixer final : public AudioOut {
 public:
  // `out` is the device (nullptr: silent); `music` names the clips that are tunes.
  VolumeMixer(AudioOut* out, std::set<std::string> music) : out_(out), music_(std::move(music)) {}

  void play(std::uint64_t sourceId, const std::string& clip, float volume, bool loop) override;
  void stop(std::uint64_t sourceId) override;
  void setVolume(std::uint64_t sourceId, float volume) override;

  // Percent, as the settings hold them.
  void setLevels(int musicPercent, int soundPercent);
  float musicLevel() const { return music01_; }
  float soundLevel() const { return sound01_; }

 private:
  struct Source {
    std::string clip;
    float volume = 1;  // what the source asked for
    bool playing = false;
  };
  float levelOf(const std::string& clip) const;
  void forgetStopped();

  AudioOut* out_;
  std::set<std::string> music_;
  std::map<std::uint64_t, Source> sources_;
  float music01_ = 1, sound01_ = 1;
};

}  // namespace sky
