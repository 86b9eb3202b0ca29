/*
 * Sums the playing voices into 16-bit output, with volumes as whole numbers. A voice is silent
 * when its sample span is empty: stop and the end of a one-shot clear the span, and mix passes
 * over such voices. Voices are reached by index through at(), so an index past the row throws
 * std::out_of_range.
 */
#include "engine/platform/sdl/SoundMixer.hpp"

#include <algorithm>
#include <cmath>

namespace sky {

namespace {
constexpr int kVolumeShift = 12;
static_assert(SoundMixer::kFullVolume == 1 << kVolumeShift);
// Voices are summed this many frames at a time, in 32 bits, on the stack of the audio thread.
constexpr std::size_t kChunkFrames = 256;
}  // namespace

int SoundMixer::level(float volume) {
  if (!(volume > 0)) return 0;  // NaN too
  if (volume >= 1) return kFullVolume;
  // 0.5 becomes 2048, and a sample of 1000 then mixes as 1000 * 2048 >> 12 = 500.
  return static_cast<int>(std::lround(volume * kFullVolume));
}

void SoundMixer::grow(std::size_t voices) {
  if (voices > voices_.size()) voices_.resize(voices);
}

void SoundMixer::start(std::size_t voice, std::span<const std::int16_t> samples, float volume,
                       bool loop) {
  Voice& v = voices_.at(voice);
  v.samples = samples;
  v.position = 0;
  v.level = level(volume);
  v.loop = loop;
}

void SoundMixer::stop(std::size_t voice) {
  Voice& v = voices_.at(voice);
  v.samples = {};
  v.position = 0;
}

void SoundMixer::setVolume(std::size_t voice, float volume) {
  voices_.at(voice).level = level(volume);
}

bool SoundMixer::playing(std::size_t voice) const {
  return !voices_.at(voice).samples.empty();
}

void SoundMixer::mix(std::span<std::int16_t> out) {
  std::int32_t sum[kChunkFrames];
  for (std::size_t done = 0; done < out.size(); done += kChunkFrames) {
    const std::size_t frames = std::min(kChunkFrames, out.size() - done);
    std::fill_n(sum, frames, 0);
    for (Voice& v : voices_) {
      std::size_t at = 0;
      while (at < frames && !v.samples.empty()) {
        const std::size_t run = std::min(frames - at, v.samples.size() - v.position);
        const std::int16_t* from = v.samples.data() + v.position;
        // At level 0 the voice adds nothing but still moves on, keeping its place in time.
        if (v.level > 0)
          for (std::size_t i = 0; i < run; ++i)
            sum[at + i] += (static_cast<std::int32_t>(from[i]) * v.level) >> kVolumeShift;
        at += run;
        v.position += run;
        // Wrapping at once keeps position below the clip's size, so run is never 0. A 100-sample
        // loop fills 256 frames as 100, 100 and 56.
        if (v.position == v.samples.size()) {
          v.position = 0;
          if (!v.loop) v.samples = {};
        }
      }
    }
    // Clamped only after the last voice: 30000 + 30000 - 40000 gives 20000, not the -7233 of
    // clamping midway.
    for (std::size_t i = 0; i < frames; ++i)
      out[done + i] = static_cast<std::int16_t>(std::clamp<std::int32_t>(sum[i], -32768, 32767));
  }
}

}  // namespace sky
