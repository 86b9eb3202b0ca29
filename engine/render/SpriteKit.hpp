#pragma once
// Shared pieces for the procedural pictures: the palette of the interface, a helper that
// outlines a group of shapes as one silhouette, and a small fixed-seed number source so that
// backgrounds come out the same on every run.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/render/Geometry.hpp"

namespace sky::kit {

// The dark outline every picture wears.
inline constexpr Color kInk = Color::rgb(24, 20, 38);
// Outline width in the 100-unit design square of the small pictures.
inline constexpr float kLine = 5.f;

// A group of shapes outlined as a whole: first every outline is laid down wide, then every
// fill on top, so the inner seams between the parts disappear.
class Silhouette {
 public:
  using Shape = std::vector<Vec2>;
  void add(Shape pts, Paint paint) { parts_.push_back({std::move(pts), paint}); }
  void paint(Painter& p, Color ink = kInk, float width = kLine) const;

 private:
  struct Part {
    Shape pts;
    Paint paint;
  };
  std::vector<Part> parts_;
};

// Point lists in shape space.
std::vector<Vec2> circlePts(const Painter& p, Vec2 c, float rx, float ry);
std::vector<Vec2> starPts(Vec2 c, float outer, float inner, int points, float rotation);
std::vector<Vec2> transformed(std::vector<Vec2> pts, const Affine& m);

// Small deterministic generator for scenery.
class Lcg {
 public:
  explicit Lcg(std::uint32_t seed) : s_(seed * 2654435761u + 1) {}
  float next() {  // 0..1
    s_ = s_ * 1664525u + 1013904223u;
    return static_cast<float>(s_ >> 8) / 16777216.f;
  }
  float range(float a, float b) { return a + (b - a) * next(); }

 private:
  std::uint32_t s_;
};

// A fluffy cloud centred at c, `width` wide: a shaded underside and a lit top.
void cloud(Painter& p, Vec2 c, float width, Color lit, Color shade, int variant);

}  // namespace sky::kit
