/*
 * Moves a cloud by a speed drawn once in awake, and update recycles it around the camera instead
 * of creating new ones. Without a camera it just drifts on.
 */
#include "game/strike/Clond_Controller.hpp"

#include "engine/core/Engine.hpp"

namespace sky {

namespace {
constexpr float kBehind = 13;                       // this far left of the camera it comes round
constexpr float kAheadMin = 12.5f, kAheadMax = 16;  // ... to this far right of it
}  // namespace

const MethodTable& Clond_Controller::methodTable() {
  static const MethodTable table = Methods<Clond_Controller>("Clond_Controller").build();
  return table;
}

void Clond_Controller::awake() {
  camera_Object = engine().findWithTag("MainCamera");
  const int i = engine().random().rangeInt(0, static_cast<int>(random_Speed.size()) - 1);
  speed = random_Speed[static_cast<std::size_t>(i)];
}

void Clond_Controller::update() {
  Vec3& p = gameObject().transform.localPosition;
  p.x += speed * engine().time().deltaTime;
  if (!camera_Object) return;
  const float cx = camera_Object->position().x;
  // With the camera at x = 100, a cloud past 87 reappears between 112.5 and 116; the random
  // distance varies the gaps.
  if (p.x < cx - kBehind) p = {cx + engine().random().rangeFloat(kAheadMin, kAheadMax), p.y, 0};
}

}  // namespace sky
