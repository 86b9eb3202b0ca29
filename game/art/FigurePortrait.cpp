#include "game/art/FigurePortrait.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/SpriteRegistry.hpp"
#include "game/art/FighterPoses.hpp"
#include "game/art/Sprites.hpp"

namespace sky {

namespace {

constexpr float kSide = 100;     // the design square
constexpr float kTopMargin = 5;  // above the crown
// Pixels per unit of height for the tallest figure: the chest up fills the square.
constexpr float kTallestScale = 190;
// How much of a height difference the scale keeps (1: all of it, 0: none).
constexpr float kSizeShown = 0.7f;
// The still pose: the fight's standing pose at a fixed moment of its breathing.
constexpr float kPoseTime = 0.25f;

struct Bounds {
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
};

// Where the figure's shapes fall with its feet at the origin, and only the part above `cut`.
Bounds boundsOf(const Mesh& m, float cutY) {
  Bounds b;
  for (const Vertex& v : m.vertices) {
    if (v.y > cutY || v.color.a == 0) continue;
    b.x0 = std::min(b.x0, v.x);
    b.x1 = std::max(b.x1, v.x);
    b.y0 = std::min(b.y0, v.y);
    b.y1 = std::max(b.y1, v.y);
  }
  return b;
}

}  // namespace

void paintFigurePortrait(Painter& p, const FigurePortrait& fp) {
  const FigureStyle& st = fp.style;
  const FigurePose pose = figurePose(poses::kIdle, kPoseTime, 0);
  const float height = std::max(0.1f, st.height);
  const float size = std::pow(std::min(1.f, height / fp.tallest), kSizeShown);
  const float ppu = kTallestScale * size / height;  // pixels per world unit

  // Find the figure first, then place it: the crown under the top margin, the part of the body
  // the square shows centred across it.
  Mesh scratch;
  Painter probe(scratch);
  paintFigure(probe, st, pose, {0, 0}, ppu, fp.facingLeft);
  const float crown = boundsOf(scratch, 0).y0;
  const Bounds shown = boundsOf(scratch, crown - kTopMargin + kSide);
  const Vec2 feet{kSide / 2 - (shown.x0 + shown.x1) / 2, kTopMargin - crown};

  if (fp.aura > 0) {
    const float a = std::min(1.f, fp.aura);
    const Vec2 c{kSide / 2, kSide * 0.55f};
    p.glow(c, 46, 54, st.hairColor.withAlpha(0.45f * a));
    p.glow(c, 30, 40, Color{1, 1, 1, 0.2f * a});
  }
  paintFigure(p, st, pose, feet, ppu, fp.facingLeft);
}

std::string figurePortraitSprite(const FigurePortrait& fp) {
  // Named by everything it shows, so each look gets its picture once.
  const FigureStyle& st = fp.style;
  std::string name = "figure_portrait_" + nameColour(st.outfit) + nameColour(st.skin) +
                     nameColour(st.hairColor) + "_" + std::to_string(st.hair) + "_" +
                     nameNumber(st.bulk, 3) + "_" + nameNumber(st.height, 3) + "_" +
                     nameNumber(fp.aura, 3) + (fp.facingLeft ? "_l" : "_r") + "_" +
                     nameNumber(fp.tallest, 3);
  if (!isSpriteName(name))
    registerSprite(name, SpriteFit::Square,
                   [fp](Painter& p, float, float) { paintFigurePortrait(p, fp); });
  return name;
}

}  // namespace sky
