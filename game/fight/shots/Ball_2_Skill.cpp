/*
 * Moves a ball along x each frame until a wall-tagged shape or a call by name to End_Ball_Exploy
 * sends it, hidden and with its speed at zero, to the parking point.
 */
#include "game/fight/shots/Ball_2_Skill.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "game/fight/FightRules.hpp"

namespace sky {

namespace {
using fight::kParking;
}

const MethodTable& Ball_2_Skill::methodTable() {
  static const MethodTable table = Methods<Ball_2_Skill>("Ball_2_Skill")
                                       .add("End_Ball_Exploy", &Ball_2_Skill::End_Ball_Exploy)
                                       .build();
  return table;
}

void Ball_2_Skill::update() {
  Vec3 p = gameObject().position();
  // Scaled by the frame time: speed -8 over a 0.02 s frame moves the ball 0.16 towards -x.
  p.x += static_cast<float>(speed) * engine().time().deltaTime;
  gameObject().setPosition(p);
}

void Ball_2_Skill::park() {
  gameObject().setPosition(kParking);
  gameObject().setActive(false);
  // A reused ball stays still until a speed is set again.
  speed = 0;
}

void Ball_2_Skill::onTriggerEnter(const Contact& c) {
  if (c.otherTag == fight::kShotWallTag) park();
}

void Ball_2_Skill::End_Ball_Exploy() {
  park();
}

void Ball_2_Skill::inspect(nlohmann::json& f) const {
  f["speed"] = speed;
}

}  // namespace sky
