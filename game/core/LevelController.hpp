#pragma once
// One story level button of the level select: locked or open by the stored frontier, marked as
// cleared or as the frontier, and the door into the fight.

#include <string>

#include "engine/core/Script.hpp"

namespace sky {

class Button;
class Image;
class Text;

class LevelController : public Script {
  SKY_SCRIPT(LevelController)

 public:
  // The story level chosen here goes to the game's cross-scene `this_Level` (CrossScene).

  // Wired by the scene.
  int level = 0;
  std::string unLockSprite = "level_open";
  std::string lockSprite = "level_locked";
  GameObject* levelLoadScene = nullptr;
  Image* thisImage = nullptr;
  Button* thisButton = nullptr;
  Text* text_level = nullptr;
  GameObject* lockIcon = nullptr;      // the padlock and its hint, drawn over a locked button
  GameObject* clearedMark = nullptr;   // the tick of a level already won
  GameObject* frontierMark = nullptr;  // the glow around the level to play next

  void awake() override;
  void inspect(nlohmann::json& fields) const override;

  void OnClickButton();

 private:
  Routine loadLevel();
  bool unlocked_ = false;
  bool cleared_ = false, frontier_ = false;
};

// Shows the loading overlay, loads `scene` in the background and waits a frame at a time until
// the load is done (the engine switches scenes as soon as it is). Shared with the strike loader.
Routine loadInBackground(Script& owner, GameObject* overlay, std::string scene);

}  // namespace sky
