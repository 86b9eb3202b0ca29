#pragma once
// The game's sound bank (every effect and tune is synthesised at start-up) and the clip names the
// menu scripts play.

#include <string>

namespace sky {

class AudioSource;
class Engine;
class SoundBank;

namespace clips {
inline constexpr const char* kClick = "click";
inline constexpr const char* kCoin = "coin";
inline constexpr const char* kDeny = "deny";
inline constexpr const char* kClaim = "claim";
inline constexpr const char* kPageFlip = "page_flip";
inline constexpr const char* kMusicMenu = "music_menu";
inline constexpr const char* kMusicLevel = "music_level";
inline constexpr const char* kMusicSoon = "music_soon";
}  // namespace clips

// Defined in GameSounds.cpp; declared for the app in game/scenes/Scenes.hpp as well.
const SoundBank& gameSounds();

// Volume for a source, from the stored mute flag: any non-zero value means sound off.
float storedVolume(Engine& engine);

// Plays a one-shot effect on `source` (if the scene wired one) at the current mute setting.
void playEffect(AudioSource* source, const std::string& clip);

}  // namespace sky
