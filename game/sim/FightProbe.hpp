#pragma once
// The game's part of a recording: the fight state checked after every frame (both fighters'
// places, health, energy and poses), and the cross-scene choices a fight scene reads when it is
// built (arena, story level, the chosen challenge), saved at the start of a recording and set
// again before its replay. A recording writes them as name/value pairs ("arena",
// "challenge.health", ...).

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Recording.hpp"

namespace sky {
class Engine;
}

namespace sky::sim {

// A probe with its own cache of the fighters it found; always the same field names, "-" for a
// fighter that is not there.
StateProbe fightProbe();

using Choices = std::vector<std::pair<std::string, std::string>>;
Choices saveFightChoices(Engine& engine);
// Clears `engine`'s choices and sets every one given; false with the name of one it does not know
// or a value it cannot read.
bool applyFightChoices(Engine& engine, const Choices& choices, std::string& error);

}  // namespace sky::sim
