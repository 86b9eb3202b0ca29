#pragma once
// A portrait cut from the fight's own figure: the fighter's figure painter (FighterFigure.hpp)
// draws the body in its standing pose, and the picture shows it from the chest up, facing the
// way the fight shows it. So a portrait has the figure's silhouette: its build, its bulk and its
// hair, with a bigger body shown bigger.

#include <string>

#include "game/art/FighterFigure.hpp"

namespace sky {

struct FigurePortrait {
  FigureStyle style;  // style.height: world units, as the fight's look says
  float aura = 0;     // > 0: the figure's glow behind it, this strong
  bool facingLeft = true;
  // Scale of the tallest figure the portraits show: a figure this tall fills the picture from
  // the chest up; a smaller one is drawn smaller (a little: the face stays readable), so more of
  // its body shows.
  float tallest = 5.2f;
};

// Paints the portrait into the 100 x 100 design square.
void paintFigurePortrait(Painter& painter, const FigurePortrait& portrait);
// The name of that portrait's picture (Square fit), registered the first time it is asked for.
std::string figurePortraitSprite(const FigurePortrait& portrait);

}  // namespace sky
