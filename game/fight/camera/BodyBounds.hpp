#pragma once
// How much of the picture a fighter's figure covers in the pose it is drawn in: its back, front,
// foot and crown, measured from the figure the fight draws (game/art/FighterFigure) rather than
// guessed from its height. A figure knocked down lies along the ground behind its feet, a kick
// reaches far ahead: the fight's walls and its framing keep the whole drawn body in sight.

#include <string_view>

#include "engine/math/Vec.hpp"

namespace sky {

class GameObject;

// A figure's reach from its feet in units of its height, facing +x and upright: `back` and
// `front` along the way it faces (back <= 0 <= front), `bottom` and `top` up from its feet.
struct PoseReach {
  float back = 0, front = 0, bottom = 0, top = 0;
};

// The reach of `pose` at `t` (0..1 through its clip), for a body of `bulk` and `hair`, as the
// figure painter draws it; a little air around it. Thread-safe; each pose step is measured once.
PoseReach poseReach(std::string_view pose, float t, float bulk, int hair);

// The part of the world a figure's drawing covers, as a box.
struct FigureBox {
  float left, right, bottom, top;
};
// Where a fighter's figure is drawn now: its pose's reach at its height, turned and flipped as
// the object is. An object with no figure look is taken for the tallest upright figure.
FigureBox figureBox(const GameObject& fighter);

}  // namespace sky

namespace sky {

// The part of the ground arena's view a body is seen in: the whole width of the standing camera's
// view less room for a shake, between the health panels and the controls along the bottom.
FigureBox groundSight();

// How far `body`'s figure would reach from its feet to either side in `pose` at `t`, at its
// height: the farther of its back and its front.
float widestReach(const GameObject& body, std::string_view pose, float t);

// `at` (where `body` stands now) moved as little as brings its drawn figure inside `sight`; a
// figure wider or taller than `sight` keeps its left or lower edge there.
Vec3 keptInSight(const GameObject& body, Vec3 at, const FigureBox& sight);

}  // namespace sky
