#pragma once
// Scene objects: a name, a tag, an active flag, a transform, children and components.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/math/Vec.hpp"

namespace sky {

class Engine;
class GameObject;

class Component {
 public:
  virtual ~Component() = default;
  GameObject& gameObject() const { return *owner_; }
  Engine& engine() const;
  bool enabled() const { return enabled_; }
  virtual void setEnabled(bool on) { enabled_ = on; }
  // Unique in its engine and never reused, given when the component is added to an object (0
  // before that). With the address it tells a component from a later one at the same place.
  std::uint64_t id() const { return id_; }

 private:
  friend class GameObject;
  friend class Engine;
  GameObject* owner_ = nullptr;
  std::uint64_t id_ = 0;
  bool enabled_ = true;
};

// `c` as a T, or null. A class no other derives from (final) is told by its type alone, far
// cheaper than a cast, which the renderer asks of every object every frame.
template <class T>
T* as(Component* c) {
  if constexpr (std::is_final_v<T>)
    return typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
  else
    return dynamic_cast<T*>(c);
}

// Local transform; world values are composed through the parents (z rotation and scale in 2D,
// z carried along).
struct Transform {
  Vec3 localPosition;
  float localEulerZ = 0;  // degrees
  Vec3 localScale{1, 1, 1};
};

class GameObject {
 public:
  GameObject(Engine& engine, std::uint64_t id, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  // Unique in its engine and never reused (see Component::id).
  std::uint64_t id() const { return id_; }
  Engine& engine() const { return *engine_; }

  std::string name;
  std::string tag = "Untagged";

  // Active flags: an object runs only when it and all its parents are active.
  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  void setActive(bool on);

  Transform transform;
  Vec3 position() const;  // world position
  void setPosition(Vec3 world);
  float eulerZ() const;  // world rotation, degrees
  void setEulerZ(float worldDegrees);
  void rotate(float degrees) { transform.localEulerZ += degrees; }
  Vec3 lossyScale() const;
  // Maps a point given in this object's local space to world space.
  Vec3 localToWorld(Vec3 local) const;

  GameObject* parent() const { return parent_; }
  void setParent(GameObject* parent, bool keepWorldPosition = false);
  const std::vector<GameObject*>& children() const { return children_; }
  GameObject* child(int index) const;
  // Depth-first search below this object by name.
  GameObject* findChild(const std::string& childName) const;

  template <class T, class... Args>
  T& add(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c));
    return ref;
  }
  template <class T>
  T* get() const {
    for (const auto& c : components_)
      if (auto* p = as<T>(c.get())) return p;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getAll() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* p = as<T>(c.get())) out.push_back(p);
    return out;
  }
  // First component of type T on this object or any object below it.
  template <class T>
  T* getInChildren() const {
    if (auto* p = get<T>()) return p;
    for (auto* ch : children_)
      if (auto* p = ch->getInChildren<T>()) return p;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  bool destroyed() const { return destroyed_; }
  bool persistent() const { return persistent_; }

 private:
  friend class Engine;
  void attach(std::unique_ptr<Component> c);

  Engine* engine_;
  std::uint64_t id_;
  bool active_ = true;
  bool destroyed_ = false;
  bool persistent_ = false;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace sky
