/*
 * Works out world values on demand by walking parent pointers up to the root, so nothing is cached
 * and a change to an ancestor shows at the next read. Setters convert world values back into the
 * local transform. Parent and child links are plain pointers, while components are owned by their
 * object and announced to the engine as they join.
 */
#include "engine/core/Object.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"

namespace sky {

Engine& Component::engine() const {
  return owner_->engine();
}

GameObject::GameObject(Engine& engine, std::uint64_t id, std::string n)
    : name(std::move(n)), engine_(&engine), id_(id) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (!o->active_) return false;
  return true;
}

void GameObject::setActive(bool on) {
  if (active_ == on) return;
  active_ = on;
  // The flag is already set when the engine is told; switching off sends no notice.
  if (on) engine_->onActivated(*this);
}

namespace {
Vec3 rotateZ(Vec3 v, float degrees) {
  if (degrees == 0) return v;
  const float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
  return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

Vec3 GameObject::localToWorld(Vec3 p) const {
  // Each level scales, then rotates, then translates; another order would give a different point.
  for (const GameObject* o = this; o; o = o->parent_) {
    const Transform& t = o->transform;
    p = {p.x * t.localScale.x, p.y * t.localScale.y, p.z * t.localScale.z};
    p = rotateZ(p, t.localEulerZ) + t.localPosition;
  }
  return p;
}

Vec3 GameObject::position() const {
  return parent_ ? parent_->localToWorld(transform.localPosition) : transform.localPosition;
}

void GameObject::setPosition(Vec3 world) {
  if (!parent_) {
    transform.localPosition = world;
    return;
  }
  // Invert the parent's transform.
  Vec3 p = world - parent_->position();
  // Undoes the steps in reverse. With a parent at (10, 0) turned 90 degrees and scaled by 2, world
  // (10, 4) becomes (0, 4), then (4, 0), then local (2, 0).
  p = rotateZ(p, -parent_->eulerZ());
  const Vec3 s = parent_->lossyScale();
  // A zero scale flattens that axis, so 0 is stored instead of dividing by zero.
  transform.localPosition = {s.x != 0 ? p.x / s.x : 0, s.y != 0 ? p.y / s.y : 0,
                             s.z != 0 ? p.z / s.z : 0};
}

float GameObject::eulerZ() const {
  float z = 0;
  for (const GameObject* o = this; o; o = o->parent_) z += o->transform.localEulerZ;
  return z;
}

void GameObject::setEulerZ(float worldDegrees) {
  transform.localEulerZ = worldDegrees - (parent_ ? parent_->eulerZ() : 0.f);
}

Vec3 GameObject::lossyScale() const {
  Vec3 s{1, 1, 1};
  for (const GameObject* o = this; o; o = o->parent_) {
    s = {s.x * o->transform.localScale.x, s.y * o->transform.localScale.y,
         s.z * o->transform.localScale.z};
  }
  return s;
}

void GameObject::setParent(GameObject* p, bool keepWorldPosition) {
  // Read before the links change, because position() goes through parent_. The new parent must not
  // be this object or one below it, or the walks up would never end.
  const Vec3 world = position();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = p;
  if (p) p->children_.push_back(this);
  if (keepWorldPosition) setPosition(world);
}

GameObject* GameObject::child(int index) const {
  if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
  return children_[index];
}

GameObject* GameObject::findChild(const std::string& childName) const {
  for (auto* c : children_) {
    if (c->name == childName) return c;
    // A match deep under an earlier child wins over a later direct child.
    if (auto* deeper = c->findChild(childName)) return deeper;
  }
  return nullptr;
}

void GameObject::attach(std::unique_ptr<Component> c) {
  // Set before the engine is told, since the component reaches its engine through its owner.
  c->owner_ = this;
  Component* raw = c.get();
  components_.push_back(std::move(c));
  engine_->onComponentAdded(*this, *raw);
}

}  // namespace sky
