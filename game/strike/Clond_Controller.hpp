#pragma once
// A cloud drifting left at its own speed; once it falls behind the camera it comes round again
// ahead of it.

#include <array>

#include "engine/core/Script.hpp"

namespace sky {

class Clond_Controller : public Script {
  SKY_SCRIPT(Clond_Controller)

 public:
  GameObject* camera_Object = nullptr;
  std::array<float, 6> random_Speed{-0.1f, -0.3f, -0.5f, -0.8f, -1.f, -1.2f};
  float speed = 0;

  void awake() override;
  void update() override;
};

}  // namespace sky
