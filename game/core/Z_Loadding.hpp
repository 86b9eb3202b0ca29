#pragma once
// The planet-strike loader: the overlay, then "Z_Play_Planet" loaded in the background.

#include "engine/core/Script.hpp"

namespace sky {

class Z_Loadding : public Script {
  SKY_SCRIPT(Z_Loadding)

 public:
  GameObject* levelLoadScene = nullptr;  // wired by the scene

  void OnClickButton();

 private:
  Routine loadPlanet();
};

}  // namespace sky
