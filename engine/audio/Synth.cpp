/*
 * Computes sounds and tunes as 16-bit samples from short descriptions. Each sample of a sound
 * passes from the oscillator through a noise mix, a low-pass filter and a volume envelope. A tune
 * renders every note as such a sound, adds the notes up in a float buffer and clamps only the sum.
 * Nothing is kept between calls, so the same description gives the same samples.
 */
#include "engine/audio/Synth.hpp"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/math/Vec.hpp"

namespace sky {
namespace {

// A tiny deterministic noise source: sounds must come out the same on every start.
struct Noise {
  // The seed must not be 0: shifts and exclusive-ors would then yield 0 forever.
  std::uint32_t s = 0x12345678u;
  float next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    // Maps the 32-bit value onto -1 to 1: 0x40000000 gives 0.5 - 1 = -0.5.
    return static_cast<float>(s) / 2147483648.f - 1.f;
  }
};

// The phase counts whole cycles, not radians, and only its fraction matters.
float osc(Wave w, float phase, Noise& n) {
  const float p = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine:
      return std::sin(2 * kPi * p);
    case Wave::Square:
      return p < 0.5f ? 0.7f : -0.7f;
    case Wave::Triangle:
      return 4 * std::fabs(p - 0.5f) - 1;
    case Wave::Saw:
      return (2 * p - 1) * 0.7f;
    case Wave::Noise:
      return n.next();
  }
  return 0;
}

float envelope(const SoundDesc& d, float t) {
  const float rel = std::min(d.release, d.duration);
  if (t < d.attack) return d.attack > 0 ? t / d.attack : 1;
  t -= d.attack;
  float level = d.sustain;
  if (t < d.decay) level = 1 - (1 - d.sustain) * (t / d.decay);
  // `t` now counts from the end of the attack, so the attack is added back.
  const float untilEnd = d.duration - (t + d.attack);
  if (untilEnd < rel) level *= std::max(0.f, untilEnd / rel);
  return level;
}

std::int16_t toSample(float v) {
  v = clampf(v, -1, 1);
  return static_cast<std::int16_t>(std::lround(v * 32000.f));
}

}  // namespace

std::vector<std::int16_t> synthesize(const SoundDesc& d, int rate) {
  // At least one sample, so even a zero duration gives a buffer that is not empty.
  const int count = std::max(1, static_cast<int>(d.duration * rate));
  std::vector<std::int16_t> out(count);
  Noise noise;
  double phase = 0;
  float filtered = 0;
  const float alpha = clampf(d.lowpass, 0.01f, 1);
  const float ratio = d.freqStart > 0 ? d.freqEnd / d.freqStart : 1;
  const bool sweep = ratio != 1;  // most notes hold one pitch: skip the power per sample
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / rate;
    // The pitch moves by equal ratios in equal times: from 200 to 800 it is 400 halfway, not 500.
    float f = sweep ? d.freqStart * std::pow(ratio, t / d.duration) : d.freqStart;
    // Vibrato depth is in semitones: 12 would swing the pitch a full octave each way.
    if (d.vibrato > 0) f *= std::pow(2.f, d.vibrato / 12.f * std::sin(2 * kPi * d.vibratoRate * t));
    // Adding up the phase step by step keeps the wave unbroken while the frequency changes.
    phase += f / rate;
    float v =
        osc(d.wave, static_cast<float>(phase), noise) * (1 - d.noise) + noise.next() * d.noise;
    // An alpha of 1 passes the sample unchanged; smaller values follow it more slowly and dull the
    // sound.
    filtered += alpha * (v - filtered);
    const float env = d.loop ? 1.f : envelope(d, t);
    out[i] = toSample(filtered * env * d.volume);
  }
  if (d.loop) {
    // Fade the seam so the loop does not click.
    const int fade = std::min(count / 4, rate / 100);
    // Both ends ramp to 0 so they meet at the same level. The ramp is a hundredth of a second, or
    // a quarter of a shorter sound, so the two never overlap.
    for (int i = 0; i < fade; ++i) {
      const float g = static_cast<float>(i) / fade;
      out[i] = static_cast<std::int16_t>(out[i] * g);
      out[count - 1 - i] = static_cast<std::int16_t>(out[count - 1 - i] * g);
    }
  }
  return out;
}

// Returns 0 for whatever is not a note, which the music code treats as silence. Sharps are read,
// flats are not. "A4" gives (4 + 1) * 12 + 9 = 69, hence 440.
float noteFrequency(const std::string& note) {
  static const char* names[] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  if (note.size() < 2) return 0;
  const std::size_t split = note[1] == '#' ? 2 : 1;
  const std::string pitch = note.substr(0, split);
  const std::string octave = note.substr(split);
  if (octave.size() != 1 || octave[0] < '0' || octave[0] > '8') return 0;
  for (int i = 0; i < 12; ++i) {
    if (pitch != names[i]) continue;
    const int midi = (octave[0] - '0' + 1) * 12 + i;
    return 440.f * std::pow(2.f, (midi - 69) / 12.f);
  }
  return 0;
}

std::vector<std::int16_t> synthesize(const MusicDesc& m, int rate) {
  // At 120 beats per minute a step lasts 0.25 seconds.
  const float step = 60.f / m.bpm / 2;  // an eighth note
  std::vector<std::vector<std::string>> voices;
  std::size_t steps = 0;
  for (const auto& v : m.voices) {
    std::istringstream in(v);
    std::vector<std::string> tokens;
    for (std::string t; in >> t;) tokens.push_back(t);
    steps = std::max(steps, tokens.size());
    voices.push_back(std::move(tokens));
  }
  // Every step is the same whole number of samples, so the voices stay aligned.
  const int stepSamples = static_cast<int>(step * rate);
  std::vector<float> mix(steps * stepSamples, 0.f);
  for (std::size_t vi = 0; vi < voices.size(); ++vi) {
    const Wave wave = vi < m.waves.size() ? m.waves[vi] : Wave::Triangle;
    const float vol = vi < m.volumes.size() ? m.volumes[vi] : 0.3f;
    const auto& tokens = voices[vi];
    for (std::size_t s = 0; s < tokens.size(); ++s) {
      const float f = noteFrequency(tokens[s]);
      // Rests end here, and so does each "-", whose time the note before it has already taken in.
      if (f <= 0) continue;
      std::size_t len = 1;
      while (s + len < tokens.size() && tokens[s + len] == "-") ++len;
      SoundDesc note;
      note.wave = wave;
      note.freqStart = note.freqEnd = f;
      // The note stops a little early, which leaves a gap before the next one.
      note.duration = step * len * 0.95f;
      note.attack = 0.01f, note.decay = 0.08f, note.sustain = 0.55f, note.release = 0.06f;
      note.volume = 1;
      const auto samples = synthesize(note, rate);
      const std::size_t at = s * stepSamples;
      // Dividing by 32000 undoes the scaling in toSample before the voice's volume is applied.
      for (std::size_t i = 0; i < samples.size() && at + i < mix.size(); ++i)
        mix[at + i] += samples[i] / 32000.f * vol;
    }
  }
  std::vector<std::int16_t> out(mix.size());
  for (std::size_t i = 0; i < mix.size(); ++i) out[i] = toSample(mix[i]);
  return out;
}

// Points at the bank's own entry, not a copy; null for an unknown name.
const SoundDesc* SoundBank::sound(const std::string& name) const {
  auto it = sounds_.find(name);
  return it == sounds_.end() ? nullptr : &it->second;
}
const MusicDesc* SoundBank::music(const std::string& name) const {
  auto it = music_.find(name);
  return it == music_.end() ? nullptr : &it->second;
}

}  // namespace sky
