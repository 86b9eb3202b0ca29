#pragma once
// Keeps both fighters wholly in the picture, between the health panels and the controls along
// the bottom, whatever the fight does
// with them. It moves and widens only the picture's view (the camera's framing and zoom): the
// camera the fight's rules read stays where the follow step and the shake put it. Most of the
// time both bodies are in view already and the picture is the camera's own; when a body would
// leave it (a fighter flying high under the panels, a boss thrown up by the special combo, a
// fallen boss at the arena's edge) the view widens at once and eases back once it may.

#include "engine/core/Script.hpp"
#include "engine/core/WeakRef.hpp"
#include "engine/math/Vec.hpp"
#include "game/fight/camera/BodyBounds.hpp"

namespace sky {

class GameController;
class Look;

// The view that shows every box of `bodies` between the health panels and the controls along
// the bottom: `zoom` >= 1 times the camera's half-extents, centred `shift` away from the
// camera's centre, as little of either as will do.
struct Framing {
  float zoom = 1;
  Vec2 shift;
};
Framing frameBodies(Vec2 centre, float halfWidth, float halfHeight, const FigureBox* bodies,
                    int count);

class Fight_Framing : public Script {
  SKY_SCRIPT(Fight_Framing)

 public:
  WeakRef<GameObject> player;
  WeakRef<GameController> match;
  WeakRef<Look> backdrop;  // rides with the camera: moved and widened with the view

  void start() override;
  void lateUpdate() override;
  void inspect(nlohmann::json& fields) const override;

 private:
  Framing now_;
  Vec2 backdropSize_;
};

}  // namespace sky
