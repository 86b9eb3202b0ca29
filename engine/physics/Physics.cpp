#include "engine/physics/Physics.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Script.hpp"

namespace sky {

Collider::Bounds Collider::bounds() const {
  const GameObject& o = gameObject();
  const Vec3 s = o.lossyScale();
  const Vec3 c = o.localToWorld({offset.x, offset.y, 0});
  float hx, hy;
  if (shape == Shape::Box) {
    hx = std::fabs(size.x * s.x) * 0.5f, hy = std::fabs(size.y * s.y) * 0.5f;
  } else {
    hx = hy = radius * std::max(std::fabs(s.x), std::fabs(s.y));
  }
  return {c.x - hx, c.y - hy, c.x + hx, c.y + hy};
}

bool Collider::overlaps(const Collider& other) const {
  return overlaps(*this, bounds(), other, other.bounds());
}

bool Collider::overlaps(const Collider& ca, const Bounds& a, const Collider& cb, const Bounds& b) {
  const Shape shape = ca.shape;
  const Collider& other = cb;
  if (a.maxX < b.minX || b.maxX < a.minX || a.maxY < b.minY || b.maxY < a.minY) return false;
  if (shape == Shape::Box && other.shape == Shape::Box) return true;
  auto centre = [](const Bounds& k) {
    return Vec2{(k.minX + k.maxX) * 0.5f, (k.minY + k.maxY) * 0.5f};
  };
  if (shape == Shape::Circle && other.shape == Shape::Circle) {
    const float r = (a.maxX - a.minX) * 0.5f + (b.maxX - b.minX) * 0.5f;
    const Vec2 d = centre(a) - centre(b);
    return d.x * d.x + d.y * d.y <= r * r;
  }
  // Circle against box: the box's nearest point to the circle's centre.
  const Bounds& circ = shape == Shape::Circle ? a : b;
  const Bounds& box = shape == Shape::Circle ? b : a;
  const Vec2 c = centre(circ);
  const float r = (circ.maxX - circ.minX) * 0.5f;
  const float nx = clampf(c.x, box.minX, box.maxX), ny = clampf(c.y, box.minY, box.maxY);
  return (c.x - nx) * (c.x - nx) + (c.y - ny) * (c.y - ny) <= r * r;
}

void Physics::add(Collider& c) {
  c.order_ = nextOrder_++;
  colliders_.push_back(&c);
}
void Physics::remove(Collider& c) {
  std::erase(colliders_, &c);
  std::erase_if(touching_,
                [&](const auto& p) { return p.first == c.order_ || p.second == c.order_; });
}
void Physics::add(Body& b) {
  bodies_.push_back(&b);
}
void Physics::remove(Body& b) {
  std::erase(bodies_, &b);
}

namespace {
bool live(const Component& c) {
  const GameObject& o = c.gameObject();
  return c.enabled() && !o.destroyed() && o.activeInHierarchy();
}
void notify(Collider& own, Collider& other) {
  // Copy: a handler may add components.
  for (Script* s : own.gameObject().getAll<Script>()) {
    if (!s->enabled() || !s->started() || !own.gameObject().activeInHierarchy()) continue;
    s->onTriggerEnter({other.gameObject(), other.gameObject().tag, own, other});
  }
}
}  // namespace

void Physics::step(float dt) {
  for (Body* b : bodies_) {
    if (!live(*b)) continue;
    GameObject& o = b->gameObject();
    const Vec3 p = o.position();
    o.setPosition({p.x + b->velocity.x * dt, p.y + b->velocity.y * dt, p.z});
  }

  // Sweep over the live colliders along the axis on which they crowd least (side-on fights
  // put everything in one band of y; a crowd of shots can share a band of x); pairs found
  // overlapping that were not overlapping at the last step (or whose collider was off then)
  // begin a contact.
  struct Item {
    Collider* c;
    Collider::Bounds b;
    float lo, hi;  // along the sweep axis
  };
  std::vector<Item> items;
  items.reserve(colliders_.size());
  float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f, sumW = 0, sumH = 0;
  for (Collider* c : colliders_) {
    if (!live(*c)) continue;
    const Collider::Bounds b = c->bounds();
    items.push_back({c, b, 0, 0});
    minX = std::min(minX, b.minX), maxX = std::max(maxX, b.maxX);
    minY = std::min(minY, b.minY), maxY = std::max(maxY, b.maxY);
    sumW += b.maxX - b.minX, sumH += b.maxY - b.minY;
  }
  // How many others a collider's extent covers on average, along each axis.
  const bool alongY = sumH * std::max(maxX - minX, 1e-6f) < sumW * std::max(maxY - minY, 1e-6f);
  for (Item& it : items) {
    it.lo = alongY ? it.b.minY : it.b.minX;
    it.hi = alongY ? it.b.maxY : it.b.maxX;
  }
  std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    return a.lo != b.lo ? a.lo < b.lo : a.c->order() < b.c->order();
  });

  std::set<std::pair<std::uint64_t, std::uint64_t>> now;
  std::vector<std::pair<Collider*, Collider*>> begun;
  for (std::size_t i = 0; i < items.size(); ++i) {
    for (std::size_t j = i + 1; j < items.size() && items[j].lo <= items[i].hi; ++j) {
      Collider* a = items[i].c;
      Collider* b = items[j].c;
      if (&a->gameObject() == &b->gameObject() || !a->meets(*b)) continue;
      if (!Collider::overlaps(*a, items[i].b, *b, items[j].b)) continue;
      if (a->order() > b->order()) std::swap(a, b);
      const auto key = std::make_pair(a->order(), b->order());
      now.insert(key);
      if (!touching_.count(key)) begun.emplace_back(a, b);
    }
  }
  touching_ = std::move(now);

  // Report in a fixed order so runs repeat exactly.
  std::sort(begun.begin(), begun.end(), [](const auto& x, const auto& y) {
    return x.first->order() != y.first->order() ? x.first->order() < y.first->order()
                                                : x.second->order() < y.second->order();
  });
  for (auto& [a, b] : begun) {
    if (!live(*a) || !live(*b)) continue;  // switched off by an earlier handler
    notify(*a, *b);
    if (live(*a) && live(*b)) notify(*b, *a);
  }
}

}  // namespace sky
