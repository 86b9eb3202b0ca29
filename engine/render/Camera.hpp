#pragma once
#include "engine/core/Object.hpp"

namespace sky {

// An orthographic camera. The world is seen `halfHeight` units above and below the camera's
// position and `halfHeight * aspect` to each side.
class Camera : public Component {
 public:
  float aspect = 5.f / 3.f;
  float halfHeight = 6.72f;
  Color background = Color::rgb(12, 14, 28);
  float halfWidth() const { return halfHeight * aspect; }
  // Offset added for screen shake (world units); the game's camera script sets it.
  Vec2 shake;
};

}  // namespace sky
