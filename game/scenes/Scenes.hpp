#pragma once
// The game's scenes, registered with the engine by name in build order, and the game content
// the engine needs before the first scene is built (templates, sounds).

#include <string>
#include <vector>

namespace sky {

class Engine;
class SoundBank;

// Scene names, in build-index order.
const std::vector<std::string>& gameSceneNames();
inline constexpr const char* kFirstScene = "Menu";

void registerGameScenes(Engine& engine);
const SoundBank& gameSounds();

}  // namespace sky
