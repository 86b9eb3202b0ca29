/*
 * Runs a ring of ready-made shots: build fills it with hidden ones, take hands out the next in
 * turn, and launch arms and shows a shot that placeAhead may have put in front of the shooter.
 */
#include "game/fight/shots/ProjectilePool.hpp"

#include "engine/core/Engine.hpp"
#include "game/fight/FightRules.hpp"
#include "game/fight/shots/Ball_Skill_Controller.hpp"

namespace sky {

void ProjectilePool::build(Engine& engine, const std::string& templatePath, int count) {
  objects_.clear();
  controllers_.clear();
  if (templatePath.empty()) return;
  for (int i = 0; i < count; ++i) {
    GameObject* shot = engine.instantiate(templatePath, fight::kParking);
    if (!shot) continue;
    objects_.push_back(shot);
    // Pushed even when null, so that an index means the same shot in both lists.
    controllers_.push_back(shot->get<Ball_Skill_Controller>());
    shot->setActive(false);  // parked shots wait hidden
  }
}

Shot ProjectilePool::take() {
  if (objects_.empty()) return {};
  const int size = static_cast<int>(objects_.size());
  // build leaves the owner's index alone, so one left over from a larger pool restarts at 0.
  if (next_ < 0 || next_ >= size) next_ = 0;
  const auto i = static_cast<std::size_t>(next_);
  next_ += 1;
  if (next_ >= size) next_ = 0;
  return {objects_[i], i < controllers_.size() ? controllers_[i] : nullptr};
}

void placeAhead(Random& random, GameObject& shot, Vec3 from, bool facingRight) {
  const float ahead = random.rangeFloat(0, 0.5f);
  const float up = random.rangeFloat(-0.5f, 0.5f);
  shot.setPosition({facingRight ? from.x + ahead : from.x - ahead, from.y + up, 0});
  shot.transform.localScale = {facingRight ? 1.f : -1.f, 1, 1};
}

void launch(Shot shot, float speed, float angle, Vec3 target) {
  if (!shot.object) return;
  // Armed before it is shown, so a hidden shot never appears with its old target.
  if (shot.controller) shot.controller->Add_Para_Ball(speed, angle, target);
  shot.object->setActive(true);
}

}  // namespace sky
