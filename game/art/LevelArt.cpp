#include "game/art/LevelArt.hpp"

#include <algorithm>

#include "engine/render/SpriteKit.hpp"
#include "engine/render/SpriteRegistry.hpp"

namespace sky {

namespace {

// The square badge's look (SpriteIcons.cpp) drawn into a box of any shape: the same outline,
// gloss and inner rim, its corners as round as the badge's at the tile's height.
void tile(Painter& p, float w, float h, bool open) {
  const Color top = open ? Color::rgb(130, 220, 255) : Color::rgb(76, 80, 104);
  const Color bottom = open ? Color::rgb(40, 116, 226) : Color::rgb(38, 40, 58);
  const float u = std::min(w, h) / 100;  // one unit of the square badge's design
  const float m = 3 * u, r = 20 * u;
  p.roundRect(m, m, w - 2 * m, h - 2 * m, r, Paint::vertical(top, m, bottom, h - m), kit::kInk,
              4 * u);
  p.roundRect(m + 6 * u, m + 4 * u, w - 2 * m - 12 * u, 0.38f * (h - 2 * m), r * 0.75f,
              Paint::solid(Color{1, 1, 1, open ? 0.3f : 0.08f}));
  p.stroke(
      p.roundRectPoints(m + 5 * u, m + 5 * u, w - 2 * m - 10 * u, h - 2 * m - 10 * u, r * 0.8f),
      true, 2 * u, Color{1, 1, 1, open ? 0.35f : 0.1f});
}

}  // namespace

void registerLevelArt() {
  if (isSpriteName(kLevelTileOpen)) return;
  registerSprite(kLevelTileOpen, SpriteFit::Fill,
                 [](Painter& p, float w, float h) { tile(p, w, h, true); });
  registerSprite(kLevelTileLocked, SpriteFit::Fill,
                 [](Painter& p, float w, float h) { tile(p, w, h, false); });
}

}  // namespace sky
