#pragma once
// A straight ball: flies along x at a fixed speed until it meets a wall.

#include "engine/core/Script.hpp"

namespace sky {

class Ball_2_Skill : public Script {
  SKY_SCRIPT(Ball_2_Skill)

 public:
  int speed = 0;  // units per second along +x (negative flies to -x); set in the scene

  void update() override;
  void onTriggerEnter(const Contact& contact) override;
  void inspect(nlohmann::json& fields) const override;
  void End_Ball_Exploy();

 private:
  void park();
};

}  // namespace sky
