#pragma once
// Scene scripts: the game's behaviour, attached to objects. The engine calls the hooks:
// awake() when the object first becomes active (after its scene or template is built),
// start() before its first frame, fixedUpdate() every physics step, update() every frame,
// lateUpdate() after each frame's updates, onTriggerEnter() when one of the object's colliders
// begins to overlap another.

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/core/Methods.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"

namespace sky {

class Collider;

struct Contact {
  GameObject& other;
  const std::string& otherTag;
  Collider& own;
  Collider& otherCollider;
};

class Script : public Component {
 public:
  virtual const MethodTable& methods() const;
  virtual const char* className() const { return "Script"; }

  virtual void awake() {}
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onTriggerEnter(const Contact&) {}
  // Named fields a tester or a debugging overlay wants to see (dump-objects).
  virtual void inspect(nlohmann::json& fields) const;

  // Calls one of this script's named operations. Returns false (and logs) if it has none.
  bool call(const std::string& method, const MethodArg& arg = {});

  // Delayed call by name on game time.
  void invoke(const std::string& method, float delaySeconds);
  void cancelInvoke(const std::string& method = {});
  bool isInvoking(const std::string& method) const;

  void startRoutine(Routine routine);
  void stopAllRoutines();

  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

 private:
  friend class Engine;
  bool awoken_ = false;
  bool started_ = false;
};

}  // namespace sky
