#pragma once
// Where adverts appear, and the switch that turns them off.

namespace sky {

class Engine;

// The name the command line's choice goes by in the engine's settings ("off" or "on"): `--ads
// off` turns adverts off for one run, as the settings' "Adverts" switch does for good.
inline constexpr const char* kAdsSetting = "ads";

enum class SceneBanner { Show, Hide };

// Puts the advert facade into the scene being built (the first one of the game is kept, later
// ones take themselves away) and the scene's banner choice: a banner along the bottom, or none.
// A scene with a banner must leave the bottom strip (kBannerHeight) free of controls.
void placeAdverts(Engine& engine, SceneBanner banner);

}  // namespace sky
