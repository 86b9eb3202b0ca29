/*
 * Builds point lists and paints the shapes that the procedural pictures share. Randomness comes
 * from a generator seeded by the caller's variant, so equal arguments give equal shapes.
 */
#include "engine/render/SpriteKit.hpp"

#include <cmath>

namespace sky::kit {

// A stroke is centred on the edge and the fill then hides its inner half, so the width is doubled:
// 5 asks for a stroke of 10 and leaves 5 showing.
void Silhouette::paint(Painter& p, Color ink, float width) const {
  for (const auto& part : parts_) p.stroke(part.pts, true, width * 2, ink);
  for (const auto& part : parts_) p.fill(part.pts, part.paint);
}

std::vector<Vec2> circlePts(const Painter& p, Vec2 c, float rx, float ry) {
  std::vector<Vec2> pts;
  p.appendArc(pts, c, rx, ry, 0, 2 * kPi);
  // A full turn ends where it began, so the repeated last point is dropped.
  pts.pop_back();
  return pts;
}

// Outer and inner corners alternate, outer first; 5 points give 10 corners 36 degrees apart.
std::vector<Vec2> starPts(Vec2 c, float outer, float inner, int points, float rotation) {
  std::vector<Vec2> pts;
  for (int i = 0; i < points * 2; ++i) {
    const float a = rotation + kPi * static_cast<float>(i) / static_cast<float>(points);
    const float r = i % 2 == 0 ? outer : inner;
    pts.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return pts;
}

std::vector<Vec2> transformed(std::vector<Vec2> pts, const Affine& m) {
  for (auto& q : pts) q = m.apply(q);
  return pts;
}

void cloud(Painter& p, Vec2 c, float width, Color lit, Color shade, int variant) {
  Lcg rng(static_cast<std::uint32_t>(variant) * 7 + 3);
  const float h = width * 0.22f;
  struct Puff {
    Vec2 at;
    float r;
  };
  std::vector<Puff> puffs;
  // Four to six puffs, so variant 4 has 5.
  const int n = 4 + variant % 3;
  for (int i = 0; i < n; ++i) {
    const float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
    // Rises from the ends to the middle, making central puffs larger and higher.
    const float bulge = std::sin(t * kPi);
    const float r = width * (0.1f + 0.12f * bulge) * rng.range(0.85f, 1.15f);
    puffs.push_back({{c.x - width / 2 + width * t, c.y - bulge * h * 0.5f + r * 0.3f}, r});
  }
  // The underside first, a little lower, then the lit tops, then a flat base.
  for (const auto& pf : puffs)
    p.circle({pf.at.x, pf.at.y + pf.r * 0.18f}, pf.r, Paint::solid(shade));
  p.roundRect(c.x - width * 0.46f, c.y, width * 0.92f, h * 0.55f, h * 0.27f, Paint::solid(shade));
  for (const auto& pf : puffs)
    p.circle({pf.at.x, pf.at.y - pf.r * 0.05f}, pf.r * 0.9f,
             Paint::radial(lighten(lit, 0.35f), {pf.at.x - pf.r * 0.3f, pf.at.y - pf.r * 0.4f},
                           pf.r * 1.3f, lit));
}

}  // namespace sky::kit
