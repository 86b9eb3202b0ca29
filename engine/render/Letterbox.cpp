/*
 * Fits a logical screen into a window and maps points between the two through the resulting scale
 * and offset.
 */
#include "engine/render/Letterbox.hpp"

#include <algorithm>

namespace sky {

Letterbox fitLetterbox(float ww, float wh, float lw, float lh) {
  Letterbox b;
  // Any empty size leaves the defaults, scale 1 at offset 0, which map points unchanged.
  if (ww <= 0 || wh <= 0 || lw <= 0 || lh <= 0) return b;
  b.scale = std::min(ww / lw, wh / lh);
  b.width = lw * b.scale;
  b.height = lh * b.scale;
  b.x = (ww - b.width) / 2;
  b.y = (wh - b.height) / 2;
  return b;
}

Vec2 windowToLogical(const Letterbox& b, Vec2 p) {
  if (b.scale <= 0) return p;
  return {(p.x - b.x) / b.scale, (p.y - b.y) / b.scale};
}

Vec2 logicalToWindow(const Letterbox& b, Vec2 p) {
  return {b.x + p.x * b.scale, b.y + p.y * b.scale};
}

}  // namespace sky
