#pragma once
// The fighters' and bosses' figure: head, torso, upper and lower arms and legs and a hair shape
// on the engine's jointed figure, in the fight's outline and shading. A figure look reads
//   "bulk"  1 = a lean fighter; bosses go up to about 1.6
//   "hair"  0 short spikes, 1 tall spikes, 2 long mane, 3 crest
//   "aura"  > 0: an additive glow of the accent colour behind the body, this strong
// with primary = outfit, secondary = skin, accent = hair and aura.

#include "engine/render/Figure.hpp"

namespace sky {

namespace figure {
inline constexpr const char* kBulk = "bulk";
inline constexpr const char* kHair = "hair";
inline constexpr const char* kAura = "aura";
}  // namespace figure

struct FigureStyle {
  float height = 2.2f;  // world units, feet to crown
  float bulk = 1;       // 1 = a lean fighter; bosses go up to about 1.6
  int hair = 0;         // 0 short spikes, 1 tall spikes, 2 long mane, 3 crest
  Color outfit = Color::rgb(240, 130, 40);
  Color skin = Color::rgb(250, 206, 164);
  Color hairColor = Color::rgb(30, 28, 44);
  float flash = 0;  // 0..1 of the way to white
};

// Paints the figure with its feet at `feet` (pixels), `pxPerUnit` pixels per world unit,
// facing right unless `facingLeft`, turned by `radians` (the object's rotation).
void paintFigure(Painter& painter, const FigureStyle& style, const FigurePose& pose, Vec2 feet,
                 float pxPerUnit, bool facingLeft, float radians = 0);

// Hands the figure to the engine as the painter of every "figure" look.
void registerFighterFigure();

}  // namespace sky
