#pragma once
// A side's pool of shots, used in turn: the fighter's energy balls and the boss's. The pool lives
// in the side's own named fields (its objects, their controllers and the index of the next shot
// to fire); ProjectilePool works on them in place, so a side keeps its fields and gains one way
// to build, take and fire.

#include <string>
#include <vector>

#include "engine/math/Vec.hpp"

namespace sky {

class Ball_Skill_Controller;
class Engine;
class GameObject;
class Random;

// One shot of a pool: its object and its controller (nullptr when the template has none).
struct Shot {
  GameObject* object = nullptr;
  Ball_Skill_Controller* controller = nullptr;
};

class ProjectilePool {
 public:
  ProjectilePool(std::vector<GameObject*>& objects,
                 std::vector<Ball_Skill_Controller*>& controllers, int& next)
      : objects_(objects), controllers_(controllers), next_(next) {}

  // Empties the pool and fills it with `count` shots made from `templatePath`, each waiting
  // hidden at the parking point. An empty path, or a template that makes nothing, leaves fewer.
  void build(Engine& engine, const std::string& templatePath, int count);

  bool empty() const { return objects_.empty(); }

  // The shot whose turn it is; the turn passes to the next, back to the first after the last. A
  // shot still in flight is taken over when its turn comes again. {} when the pool is empty.
  Shot take();

 private:
  std::vector<GameObject*>& objects_;
  std::vector<Ball_Skill_Controller*>& controllers_;
  int& next_;
};

// Puts a shot just ahead of a shooter at `from` that faces right when `facingRight` (a random
// 0..0.5 ahead and -0.5..0.5 up or down), turned the way the shooter faces.
void placeAhead(Random& random, GameObject& shot, Vec3 from, bool facingRight);

// Arms a placed shot to fly at `speed` along `angle` (degrees about z) to `target`, and shows it.
void launch(Shot shot, float speed, float angle, Vec3 target);

}  // namespace sky
