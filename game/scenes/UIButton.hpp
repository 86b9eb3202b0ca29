#pragma once
// The navigation buttons every screen shares: home, replay, the three game modes and the two
// outside pages.

#include "engine/core/Script.hpp"

namespace sky {

class UIButton : public Script {
  SKY_SCRIPT(UIButton)

 public:
  // Undoes any pause the previous scene left behind.
  void awake() override;

  void PlayAgain();
  void ReturnHome();
  void Google();
  void FaceBook();
  void Load_Level_Game();
  void Load_Boss_Challenger();
  void Z_Menu_Planet_Exploy();
};

}  // namespace sky
