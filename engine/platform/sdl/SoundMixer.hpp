#pragma once
// The game's own sound mixer: a row of voices, each playing one clip of 16-bit mono samples
// (a one-shot or a loop) at a volume of its own, summed into the device's buffer. It knows
// nothing of SDL or threads: whoever owns it keeps the audio thread out while it changes a voice,
// and keeps every clip a voice plays alive for as long as the voice may read it.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace sky {

class SoundMixer {
 public:
  // A voice's volume is a whole number out of kFullVolume (1.0).
  static constexpr int kFullVolume = 4096;
  static int level(float volume);  // 0..1, clamped, to 0..kFullVolume

  explicit SoundMixer(std::size_t voices) : voices_(voices) {}

  std::size_t voices() const { return voices_.size(); }
  // Adds silent voices up to `voices` (never fewer than now).
  void grow(std::size_t voices);

  // Plays `samples` on the voice from its first sample, replacing whatever the voice played.
  void start(std::size_t voice, std::span<const std::int16_t> samples, float volume, bool loop);
  void stop(std::size_t voice);
  void setVolume(std::size_t voice, float volume);
  // True while the voice has a clip to go on with (a loop until it is stopped).
  bool playing(std::size_t voice) const;
  int volumeOf(std::size_t voice) const { return voices_.at(voice).level; }

  // Fills `out` with the next samples of every playing voice, summed and held to 16 bits, and
  // moves each voice on: a one-shot that reaches its end falls silent, a loop starts over.
  void mix(std::span<std::int16_t> out);

 private:
  struct Voice {
    std::span<const std::int16_t> samples;  // empty: silent
    std::size_t position = 0;
    int level = kFullVolume;
    bool loop = false;
  };
  std::vector<Voice> voices_;
};

}  // namespace sky
