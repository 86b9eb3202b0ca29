#pragma once
// Trigger physics: boxes and circles that report when they begin to overlap, and kinematic
// bodies that move by a settable velocity. There is no collision response: the game decides
// what a contact means.

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Object.hpp"

namespace sky {

class Collider : public Component {
 public:
  enum class Shape { Box, Circle };
  Collider() = default;
  static Collider box(Vec2 size, Vec2 offset = {}) {
    Collider c;
    c.shape = Shape::Box, c.size = size, c.offset = offset;
    return c;
  }
  static Collider circle(float radius, Vec2 offset = {}) {
    Collider c;
    c.shape = Shape::Circle, c.radius = radius, c.offset = offset;
    return c;
  }

  Shape shape = Shape::Box;
  Vec2 size{1, 1};
  float radius = 0.5f;
  Vec2 offset;
  // Contact layers: two colliders are tested against each other only when each one's `layer`
  // bits meet the other's `mask`. By default every collider meets every other.
  std::uint32_t layer = 1;
  std::uint32_t mask = ~0u;
  bool meets(const Collider& o) const { return (layer & o.mask) != 0 && (o.layer & mask) != 0; }

  // World-space bounds, scaled by the object's scale; rotation is not taken into account.
  struct Bounds {
    float minX, minY, maxX, maxY;
  };
  Bounds bounds() const;
  bool overlaps(const Collider& other) const;
  // The same test on bounds already computed this step.
  static bool overlaps(const Collider& a, const Bounds& ab, const Collider& b, const Bounds& bb);
  std::uint64_t order() const { return order_; }

 private:
  friend class Physics;
  std::uint64_t order_ = 0;
};

class Body : public Component {
 public:
  Vec2 velocity;
};

class Physics {
 public:
  void add(Collider& c);
  void remove(Collider& c);
  void add(Body& b);
  void remove(Body& b);
  // Moves bodies, then reports every overlap that began since the last step.
  void step(float dt);
  std::size_t colliderCount() const { return colliders_.size(); }

 private:
  std::vector<Collider*> colliders_;  // in the order they were added
  std::vector<Body*> bodies_;
  std::set<std::pair<std::uint64_t, std::uint64_t>> touching_;
  std::uint64_t nextOrder_ = 1;
};

}  // namespace sky
