#pragma once
#include "engine/core/Object.hpp"

namespace sky {

// An orthographic camera. The world is seen `halfHeight` units above and below the camera's
// position and `halfHeight * aspect` to each side.
class Camera final : public Component {
 public:
  float aspect = 5.f / 3.f;
  float halfHeight = 6.72f;
  Color background = Color::rgb(12, 14, 28);
  float halfWidth() const { return halfHeight * aspect; }
  // Offset added for screen shake (world units); the game's camera script sets it.
  Vec2 shake;
  // What the picture's view adds to the camera: a shift of its centre and a widening of both
  // half-extents (1: as the camera sees). For presentation only; nothing the game rules read.
  Vec2 framing;
  float zoom = 1;
};

}  // namespace sky
