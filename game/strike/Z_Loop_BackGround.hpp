#pragma once
// One tile of the ground strip: it jumps ahead of the striker, so that a few tiles laid along a
// 40-unit cycle make an endless strip.

#include "engine/core/Script.hpp"

namespace sky {

class Z_Loop_BackGround : public Script {
  SKY_SCRIPT(Z_Loop_BackGround)

 public:
  GameObject* player_Object = nullptr;
  void update() override;
};

}  // namespace sky
