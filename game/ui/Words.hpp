#pragma once
// The game's language keeper: puts the catalogue of the language in force on the engine's
// interface (UiSystem::setCatalogue) and changes it as soon as the player picks another one.
// The catalogues are the compiled message files assets/locale/<code>.mo; in a build folder
// that has not installed them they are read from the build's own locale folder. A missing or
// damaged catalogue is logged and the English shows.

#include <memory>
#include <string>

#include "game/settings/Languages.hpp"

namespace sky {

class Engine;
class Catalogue;

// Keeps the engine's words in the language of the settings in force, for as long as the engine
// runs. Called by every UiKit; the first call does the work.
void keepLanguage(Engine& engine);

// The catalogue of a shipped language (nullptr for English, and for one that cannot be read,
// with the problem logged). Read once per process and shared.
std::shared_ptr<const Catalogue> catalogueFor(Engine& engine, Language shipped);

// Names the player sees as names, the same in every language: the game's title, the fighters',
// bosses' and forms' names, the languages' own names, currencies' short names. The check that
// every shown text is translated accepts these; any other English is a forgotten text.
bool isName(const std::string& text);

}  // namespace sky
