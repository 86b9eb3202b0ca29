#pragma once
// The 5:3 logical screen inside a window of any shape: scaled as large as fits, centred, with
// bars on the two long sides. One function decides both where the picture goes and how a
// pointer position maps back, so the two can never disagree.

#include "engine/math/Vec.hpp"
#include "engine/ui/Widgets.hpp"

namespace sky {

struct Letterbox {
  float scale = 1;     // window units per logical pixel
  float x = 0, y = 0;  // top-left corner of the picture in the window
  float width = 0, height = 0;
};

Letterbox fitLetterbox(float windowWidth, float windowHeight, float logicalWidth = kScreenWidth,
                       float logicalHeight = kScreenHeight);
// A window position (the same units as the window size given) in logical coordinates. Points
// on the bars map outside 0..width / 0..height.
Vec2 windowToLogical(const Letterbox& box, Vec2 window);
Vec2 logicalToWindow(const Letterbox& box, Vec2 logical);

}  // namespace sky
