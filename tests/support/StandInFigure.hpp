#pragma once
// The game brings its own figure painter; engine tests register this stand-in: a stick figure
// whose limbs follow the pose's joints, with one parameter of each kind the painter may name.

#include <cmath>

#include "engine/render/DrawList.hpp"
#include "engine/render/Figure.hpp"

namespace sky::test {

inline void registerStandInFigure() {
  FigurePainter painter;
  painter.bodyParams = {{"thickness", 1.f}};
  painter.otherParams = {"halo"};
  painter.paint = [](Painter& p, const FigureLook& look, const FigurePose& pose, Vec2 feet,
                     float ppu, bool facingLeft, float radians) {
    const float h = look.height * ppu, flip = facingLeft ? -1.f : 1.f;
    const float width = 0.04f * h * look.params[0];
    auto towards = [&](Vec2 from, float degrees, float length) {
      const float r = (degrees + radians * 57.29578f) * 0.01745329f;
      return Vec2{from.x + flip * std::sin(r) * length, from.y + std::cos(r) * length};
    };
    const Paint paint = Paint::solid(look.primary);
    const Vec2 hip{feet.x, feet.y - 0.47f * h};
    const Vec2 neck = towards(hip, 180 - pose.lean, 0.3f * h);
    p.capsule(hip, neck, width, paint);
    p.circle(towards(neck, 180 - pose.lean - pose.head, 0.1f * h), 0.09f * h,
             Paint::solid(look.secondary));
    for (float hipDeg : {pose.hipF, pose.hipB})
      p.capsule(hip, towards(hip, -hipDeg, 0.46f * h), width, paint);
    for (float arm : {pose.shoulderF, pose.shoulderB})
      p.capsule(neck, towards(neck, -arm - pose.lean, 0.3f * h), width, paint);
  };
  registerFigurePainter(std::move(painter));
}

}  // namespace sky::test
