#pragma once
// A weak handle to an object or component: its address and its never-reused id. get() gives the
// target while the engine still holds it and nullptr once it has gone (at the end of the frame
// it was destroyed in), even when a later object now lies at the same address. For partners
// and bindings that can outlive what they point at:
//
//   WeakRef<Boss_Controller> boss;      // was: Boss_Controller* boss = nullptr;
//   boss = &found;                      // taken from a plain pointer
//   if (auto* b = boss.get()) b->Hurt();
//
// A handle holds no engine state of its own; it must not be used after its engine is gone.

#include <cstdint>
#include <type_traits>

#include "engine/core/Object.hpp"

namespace sky {

namespace detail {
// Defined by the engine (Engine.cpp); here so that this header needs only Object.hpp.
bool isLiveIn(const Engine& engine, const GameObject* object, std::uint64_t id);
bool isLiveIn(const Engine& engine, const Component* component, std::uint64_t id);
}  // namespace detail

template <class T>
class WeakRef {
 public:
  WeakRef() = default;
  // Implicit, so a plain pointer member becomes a handle without changing its assignments.
  // A component not yet added to an object (id 0) gives an empty handle.
  WeakRef(T* target) {  // NOLINT(google-explicit-constructor)
    // Through the base class: a script may have a member of its own called `id` or `engine`.
    using Base = std::conditional_t<std::is_base_of_v<Component, T>, Component, GameObject>;
    const Base* base = target;
    if (base && base->id() != 0) {
      target_ = target;
      id_ = base->id();
      engine_ = &base->engine();
    }
  }

  T* get() const { return target_ && detail::isLiveIn(*engine_, target_, id_) ? target_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  // For code that knows the target is there; a gone target gives nullptr, never a stale object.
  T* operator->() const { return get(); }
  // Whether the handle was ever given a target (live or not).
  bool empty() const { return target_ == nullptr; }
  void reset() { *this = WeakRef(); }

  // The same target, live or gone (never dereferenced).
  friend bool operator==(const WeakRef& a, const WeakRef& b) {
    return a.target_ == b.target_ && a.id_ == b.id_;
  }

 private:
  T* target_ = nullptr;
  std::uint64_t id_ = 0;
  const Engine* engine_ = nullptr;
};

}  // namespace sky
