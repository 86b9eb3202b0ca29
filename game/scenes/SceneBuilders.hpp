#pragma once
// The builders behind each scene name. Each runs after the scene's first-launch set-up object
// exists (see Scenes.cpp).

#include <string>

namespace sky {

class Engine;
class GameObject;
class UiKit;
class UIButton;
class Upgrades_Shop;

void buildMenuScene(Engine& engine);
void buildLevelScene(Engine& engine);
void buildChallengeScene(Engine& engine);
// The planet strike: its menu and its two runs.
void buildStrikeMenuScene(Engine& engine);
void buildStrikePlanetScene(Engine& engine);
void buildStrikeBossScene(Engine& engine);
// The full-screen "Loading..." layer, hidden until a loader shows it.
GameObject& buildLoadingOverlay(UiKit& ui);
// The upgrade shop: a hidden full-screen layer of the menu with its script; `nav` starts the
// story from its play panel.
Upgrades_Shop& buildShopLayer(UiKit& ui, UIButton& nav);
// A marked stand-in for a screen that later work builds, with the way back to the menu.
void buildPlaceholderScene(Engine& engine, const std::string& sceneName);

}  // namespace sky
