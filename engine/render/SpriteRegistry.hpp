#pragma once
// Pictures known by name and drawn by code. The game registers its catalogue at start (icons,
// backgrounds, ...); game code then puts the names into `Image::sprite` (interface) or
// `Look::picture` (world objects of kind "picture"). The renderer rasterises each one once per
// size and colour and reuses it; this file only keeps the names and how each one is painted.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Geometry.hpp"
#include "engine/ui/Widgets.hpp"

namespace sky {

enum class SpriteFit {
  Square,  // drawn in a 100 x 100 design square, fitted into its box keeping its shape, centred
  Fill,    // drawn straight into the whole box (backgrounds stretch to any shape)
};

// Paints the picture into the box (0, 0)-(w, h); for Square pictures w = h = 100.
using SpritePaint = std::function<void(Painter& painter, float w, float h)>;

// Registers (or replaces) the picture called `name`. Safe to call from any thread; the game does
// it once at start, before anything is drawn.
void registerSprite(std::string name, SpriteFit fit, SpritePaint paint);

bool isSpriteName(std::string_view name);
// Fill pictures fill their whole box; Square ones keep their shape.
bool isBackdrop(std::string_view name);

// Paints a still picture into the pixel box (0, 0)-(w, h). Unknown names paint nothing and
// return false. The spinner paints one still frame of itself.
bool paintSprite(std::string_view name, Painter& painter, float w, float h);

// The one picture the renderer animates itself: a ring of dots whose bright dot steps round
// with unscaled time. Always known.
inline constexpr std::string_view kSpinnerSprite = "spinner";

// The spinner's dots at a moment.
struct SpinnerDot {
  Vec2 centre;
  float radius;
  float alpha;
};
std::vector<SpinnerDot> spinnerDots(Rect box, double seconds);

}  // namespace sky
