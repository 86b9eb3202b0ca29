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

// Registers the scenes, the object templates and every script class's operations.
void registerGameScenes(Engine& engine);
void registerGameScriptTables();
const SoundBank& gameSounds();

}  // namespace sky
