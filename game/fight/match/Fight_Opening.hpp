#pragma once
// The fight's opening sequence: "READY", then "FIGHT!" and the fighter's entry. Its animation
// clip (Fight_Scene/Opening) calls these operations at set times.

#include "engine/core/Script.hpp"

namespace sky {

class Text;

class Fight_Opening : public Script {
  SKY_SCRIPT(Fight_Opening)

 public:
  Text* banner = nullptr;  // wired by the scene

  void Show_Ready();
  // Lets the player's fighter into the fight.
  void Load_Begin_Player_Active();
  void End_Opening();
};

}  // namespace sky
