/*
 * Describes the game's sounds as synthesis parameters and plays effects on a scene's AudioSource.
 * buildBank() fills one SoundDesc per effect, through effect(), and one MusicDesc per tune, and
 * adds each to the bank under its name; gameSounds() builds that bank once and hands out the same
 * one from then on. Scripts refer to a sound by name only, through playEffect(), which takes the
 * volume from the stored mute flag at each call.
 */
#include "game/core/GameSounds.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/audio/Synth.hpp"
#include "engine/core/Engine.hpp"
#include "game/core/StoreKeys.hpp"

namespace sky {

namespace {

// Fills a description from the few values that differ between effects and derives the envelope
// from the duration. Vibrato and looping have no parameter here and keep the SoundDesc defaults
// unless the caller sets them on the result.
SoundDesc effect(const char* name, Wave wave, float f0, float f1, float duration, float noise,
                 float lowpass, float volume) {
  SoundDesc d;
  d.name = name;
  d.wave = wave;
  d.freqStart = f0;
  d.freqEnd = f1;
  d.duration = duration;
  // The attack is the same for long and short effects, so each starts abruptly. Decay and release
  // scale instead: a duration of 0.05 gives 0.02 for each, a duration of 1.0 gives 0.4.
  d.attack = 0.002f;
  d.decay = duration * 0.4f;
  d.sustain = 0.35f;
  d.release = duration * 0.4f;
  d.noise = noise;
  d.lowpass = lowpass;
  d.volume = volume;
  return d;
}

SoundBank buildBank() {
  SoundBank bank;
  // Interface effects: short and bright so a press always answers at once.
  bank.add(effect(clips::kClick, Wave::Square, 1400, 900, 0.05f, 0.05f, 0.6f, 0.45f));
  // The pitch doubles from 988 to 1976, one octave up, while the deny sound below falls from 220
  // to 140, so success and refusal differ by direction as well as by tone.
  bank.add(effect(clips::kCoin, Wave::Square, 988, 1976, 0.18f, 0, 0.8f, 0.5f));
  bank.add(effect(clips::kDeny, Wave::Saw, 220, 140, 0.22f, 0.1f, 0.35f, 0.55f));
  // Held in a local because vibrato must be filled in before the description is added. The sweep
  // triples the pitch, 523 to 1568, which is an octave and a fifth.
  SoundDesc claim = effect(clips::kClaim, Wave::Triangle, 523, 1568, 0.45f, 0, 1, 0.6f);
  claim.vibrato = 0.4f;
  claim.vibratoRate = 14;
  bank.add(claim);
  bank.add(effect(clips::kPageFlip, Wave::Noise, 800, 2400, 0.12f, 1, 0.25f, 0.4f));

  // Menu tunes: two bars of lead over a walking bass, eighth notes, looped.
  MusicDesc menu;
  menu.name = clips::kMusicMenu;
  menu.bpm = 112;
  menu.voices = {
      "E5 - G5 - A5 - B5 A5 G5 - E5 - D5 E5 - - . E5 - G5 - B5 - D6 B5 A5 - G5 - E5 D5 - - .",
      "E3 . E3 B3 C3 . C3 G3 D3 . D3 A3 E3 . B2 B3 E3 . E3 B3 C3 . C3 G3 D3 . D3 A3 B2 . B2 D3",
  };
  // Waves and volumes pair with the voices by position: the lead is a square wave at 0.16, the
  // bass a triangle at 0.3. A further voice needs an entry in each list.
  menu.waves = {Wave::Square, Wave::Triangle};
  menu.volumes = {0.16f, 0.3f};
  bank.add(menu);

  MusicDesc level;
  level.name = clips::kMusicLevel;
  level.bpm = 126;
  // The first two literals join into one lead voice, as no comma stands between them. The space
  // that ends the first keeps the two dashes apart as separate tokens. Lead and bass both come to
  // 32 tokens, so a change in the length of one needs the same change in the other.
  level.voices = {
      "A4 C5 E5 C5 A4 C5 E5 G5 F4 A4 C5 A4 F4 A4 C5 E5 G4 B4 D5 B4 G4 B4 D5 F5 E4 G#4 B4 G#4 E5 - "
      "- .",
      "A2 - . A2 A2 - . E3 F2 - . F2 F2 - . C3 G2 - . G2 G2 - . D3 E2 - . E2 E2 . E2 .",
  };
  level.waves = {Wave::Square, Wave::Triangle};
  level.volumes = {0.12f, 0.3f};
  bank.add(level);

  MusicDesc soon;
  soon.name = clips::kMusicSoon;
  soon.bpm = 90;
  soon.voices = {"C5 - E5 - G5 - E5 - F5 - A5 - G5 - - - C5 - E5 - G5 - C6 - B5 - G5 - - -",
                 "C3 - - - C3 - - - F2 - - - G2 - - - A2 - - - F2 - - - G2 - - - G2 - - -"};
  soon.waves = {Wave::Triangle, Wave::Sine};
  soon.volumes = {0.18f, 0.3f};
  bank.add(soon);

  // --- the fighter: quick and bright, so every blow and skill answers the button at once.
  SoundDesc summon = effect("summon", Wave::Triangle, 220, 880, 0.6f, 0.15f, 0.6f, 0.55f);
  summon.vibrato = 0.5f;
  summon.vibratoRate = 12;
  bank.add(summon);
  bank.add(effect("punch", Wave::Sine, 180, 70, 0.1f, 0.6f, 0.45f, 0.8f));
  // Set against the punch, the kick is lower and longer: 150 down to 50 over 0.16, where the punch
  // goes from 180 to 70 over 0.1.
  bank.add(effect("kick", Wave::Sine, 150, 50, 0.16f, 0.7f, 0.4f, 0.85f));
  bank.add(effect("sword", Wave::Noise, 3400, 1200, 0.16f, 1, 0.75f, 0.5f));
  bank.add(effect("dash", Wave::Noise, 700, 2600, 0.2f, 1, 0.5f, 0.5f));
  bank.add(effect("skill", Wave::Square, 330, 1100, 0.32f, 0.2f, 0.55f, 0.5f));
  SoundDesc beam = effect("beam", Wave::Saw, 240, 180, 0.8f, 0.25f, 0.5f, 0.5f);
  beam.vibrato = 0.8f;
  beam.vibratoRate = 22;
  bank.add(beam);
  // This one loops for as long as it is held, so the sweep is nearly flat: going from 110 to 118
  // leaves only a small pitch jump where the loop starts again.
  SoundDesc charge = effect("charge", Wave::Saw, 110, 118, 1.0f, 0.2f, 0.4f, 0.4f);
  charge.loop = true;
  charge.vibrato = 0.4f;
  charge.vibratoRate = 11;
  bank.add(charge);
  // The pitch rises eightfold, 130 to 1040, which is three octaves, against two for the summon
  // sound.
  SoundDesc transform = effect("transform", Wave::Triangle, 130, 1040, 1.2f, 0.35f, 0.6f, 0.65f);
  transform.vibrato = 0.7f;
  transform.vibratoRate = 9;
  bank.add(transform);
  bank.add(effect("ball_launch", Wave::Square, 520, 1400, 0.14f, 0.1f, 0.6f, 0.45f));
  bank.add(effect("big_hit", Wave::Sine, 120, 40, 0.5f, 0.65f, 0.35f, 0.9f));
  bank.add(effect("combo_power", Wave::Triangle, 440, 1320, 0.5f, 0.1f, 0.7f, 0.5f));
  bank.add(effect("hurt", Wave::Saw, 300, 120, 0.16f, 0.45f, 0.4f, 0.55f));
  bank.add(effect("guard_block", Wave::Square, 1600, 1100, 0.08f, 0.35f, 0.55f, 0.45f));
  // --- end of the fighter's sounds

  // --- the boss: heavier and lower than the fighter, so a player hears who struck.
  bank.add(effect("boss_entrance", Wave::Saw, 90, 45, 0.9f, 0.35f, 0.3f, 0.7f));
  bank.add(effect("boss_punch", Wave::Sine, 140, 55, 0.14f, 0.55f, 0.35f, 0.8f));
  bank.add(effect("boss_sword", Wave::Noise, 2600, 900, 0.2f, 1, 0.55f, 0.5f));
  bank.add(effect("boss_skill", Wave::Square, 260, 820, 0.35f, 0.15f, 0.45f, 0.5f));
  // Falls from 700 to 180 where the fighter's ball_launch rises from 520 to 1400, so the direction
  // of the sweep tells whose ball it is.
  bank.add(effect("boss_ball", Wave::Square, 700, 180, 0.22f, 0.2f, 0.5f, 0.5f));
  bank.add(effect("boss_big_hit", Wave::Sine, 110, 35, 0.6f, 0.7f, 0.3f, 0.9f));
  SoundDesc bossBeam = effect("boss_beam", Wave::Saw, 160, 120, 1.0f, 0.3f, 0.4f, 0.55f);
  bossBeam.vibrato = 0.6f;
  bossBeam.vibratoRate = 18;
  bank.add(bossBeam);
  bank.add(effect("boss_combo", Wave::Triangle, 330, 990, 0.4f, 0.1f, 0.6f, 0.5f));
  bank.add(effect("boss_guard", Wave::Square, 1200, 700, 0.1f, 0.3f, 0.5f, 0.45f));
  bank.add(effect("boss_blade", Wave::Noise, 3800, 1400, 0.16f, 1, 0.7f, 0.5f));
  bank.add(effect("boss_dash", Wave::Noise, 500, 1800, 0.25f, 1, 0.4f, 0.5f));
  // Nearly flat, 70 to 75, for the same reason as the fighter's charge: it loops.
  SoundDesc bossCharge = effect("boss_charge", Wave::Saw, 70, 75, 1.2f, 0.25f, 0.35f, 0.4f);
  bossCharge.loop = true;
  bossCharge.vibrato = 0.3f;
  bossCharge.vibratoRate = 9;
  bank.add(bossCharge);
  // --- end of the boss's sounds

  // ==== special combo: the cinematics' big sounds, long and deep ====
  bank.add(effect("cinema_boom", Wave::Sine, 90, 28, 1.4f, 0.8f, 0.3f, 0.95f));
  SoundDesc sphere = effect("cinema_sphere", Wave::Saw, 70, 24, 1.8f, 0.7f, 0.28f, 0.95f);
  sphere.vibrato = 0.5f;
  sphere.vibratoRate = 7;
  bank.add(sphere);
  SoundDesc cinemaBeam = effect("cinema_beam", Wave::Saw, 300, 150, 1.6f, 0.3f, 0.5f, 0.6f);
  cinemaBeam.vibrato = 0.9f;
  cinemaBeam.vibratoRate = 26;
  bank.add(cinemaBeam);
  // ==== end of special combo ====

  // ---- planet strike: the swing, the charge between planets, the blow, cracks and the burst
  bank.add(effect("strike_swing", Wave::Noise, 900, 3200, 0.22f, 1, 0.55f, 0.5f));
  // Not looped, unlike the two charges above: it climbs from 110 to 660 in a single pass, and a
  // loop would drop audibly back to the start.
  SoundDesc strikeCharge = effect("strike_charge", Wave::Saw, 110, 660, 1.4f, 0.2f, 0.45f, 0.45f);
  strikeCharge.vibrato = 0.5f;
  strikeCharge.vibratoRate = 16;
  bank.add(strikeCharge);
  bank.add(effect("strike_hit", Wave::Sine, 160, 45, 0.35f, 0.55f, 0.4f, 0.9f));
  bank.add(effect("planet_crack", Wave::Noise, 2400, 500, 0.5f, 1, 0.45f, 0.6f));
  bank.add(effect("planet_burst", Wave::Sine, 80, 22, 1.3f, 0.85f, 0.3f, 0.95f));
  // Two variants of one blow; the second is lower and slightly longer, so alternating them avoids
  // an exact repeat.
  bank.add(effect("strike_punch_1", Wave::Sine, 200, 70, 0.12f, 0.6f, 0.45f, 0.8f));
  bank.add(effect("strike_punch_2", Wave::Sine, 150, 55, 0.14f, 0.65f, 0.4f, 0.8f));
  bank.add(effect("strike_die", Wave::Saw, 260, 60, 0.8f, 0.4f, 0.35f, 0.6f));
  MusicDesc strikeTune;
  strikeTune.name = "music_strike";
  strikeTune.bpm = 138;
  strikeTune.voices = {
      "D5 - F5 - A5 - D6 - C6 - A5 - F5 - G5 - D5 - F5 - A5 - C6 - D6 - - - . - ",
      "D3 D3 . D3 F3 . A2 . C3 C3 . C3 A2 . G2 . D3 D3 . D3 F3 . A2 . C3 C3 . C3 D3 . D3 .",
  };
  strikeTune.waves = {Wave::Square, Wave::Triangle};
  strikeTune.volumes = {0.12f, 0.3f};
  bank.add(strikeTune);
  // ---- end of planet strike
  return bank;
}

}  // namespace

const SoundBank& gameSounds() {
  // Initialised on the first call, once even if several threads arrive together. The reference
  // stays valid until static objects are destroyed at exit.
  static const SoundBank bank = buildBank();
  return bank;
}

float storedVolume(Engine& engine) {
  return engine.store().getInt(keys::MUTE) != 0 ? 0.f : 1.f;
}

void playEffect(AudioSource* source, const std::string& clip) {
  if (!source) return;
  // Read at each play, so a change of the mute setting reaches the next effect without any
  // notification.
  source->setVolume(storedVolume(source->engine()));
  // A source carries one effect at a time: a new one cuts off whatever it was playing before the
  // clip is swapped.
  source->stop();
  source->clip = clip;
  // Reset each time because the source may have been left looping by an earlier use.
  source->loop = false;
  source->play();
}

}  // namespace sky
