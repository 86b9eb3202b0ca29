#pragma once
// Every sound is made by code when the game starts, from a few numbers: a tone that sweeps in
// pitch, noise mixed in, a filter, and an envelope. Music loops are note patterns played by the
// same voices.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace sky {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct SoundDesc {
  std::string name;
  Wave wave = Wave::Sine;
  float freqStart = 440, freqEnd = 440;  // Hz, swept exponentially over the sound
  float duration = 0.2f;                 // seconds
  float attack = 0.005f, decay = 0.05f, sustain = 0.6f, release = 0.1f;  // envelope
  float noise = 0;    // 0..1 of white noise mixed in
  float lowpass = 1;  // 0..1: 1 leaves the sound as is, lower is duller
  float volume = 0.8f;
  float vibrato = 0;      // depth in semitones
  float vibratoRate = 6;  // Hz
  bool loop = false;      // drawn as a seamless loop (charging hum)
};

struct MusicDesc {
  std::string name;
  float bpm = 110;
  // One string per voice; each token is a note ("C4", "F#3", "A#5"), "-" (hold) or "." (rest),
  // one token per eighth note. All voices loop together.
  std::vector<std::string> voices;
  std::vector<Wave> waves;
  std::vector<float> volumes;
};

constexpr int kSampleRate = 44100;

std::vector<std::int16_t> synthesize(const SoundDesc& desc, int sampleRate = kSampleRate);
std::vector<std::int16_t> synthesize(const MusicDesc& desc, int sampleRate = kSampleRate);
// Frequency of a note name such as "A4" (440 Hz); 0 for a bad name.
float noteFrequency(const std::string& note);

// The game's sounds and tunes, by name.
class SoundBank {
 public:
  void add(SoundDesc s) { sounds_[s.name] = std::move(s); }
  void add(MusicDesc m) { music_[m.name] = std::move(m); }
  const SoundDesc* sound(const std::string& name) const;
  const MusicDesc* music(const std::string& name) const;
  const std::map<std::string, SoundDesc>& sounds() const { return sounds_; }
  const std::map<std::string, MusicDesc>& musics() const { return music_; }

 private:
  std::map<std::string, SoundDesc> sounds_;
  std::map<std::string, MusicDesc> music_;
};

}  // namespace sky
