#pragma once
// Where adverts appear, and the switch that turns them off.

namespace sky {

class Engine;

// Stored setting: non-zero turns adverts off (no banner, no rewarded video). Written by the
// settings screen; `--ads off` on the command line does the same for one run.
inline constexpr const char* kAdsOffKey = "ADS_OFF";
// The name the command line's choice goes by in the engine's settings ("off" or "on").
inline constexpr const char* kAdsSetting = "ads";

enum class SceneBanner { Show, Hide };

// Puts the advert facade into the scene being built (the first one of the game is kept, later
// ones take themselves away) and the scene's banner choice: a banner along the bottom, or none.
// A scene with a banner must leave the bottom strip (kBannerHeight) free of controls.
void placeAdverts(Engine& engine, SceneBanner banner);

}  // namespace sky
