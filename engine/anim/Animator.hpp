#pragma once
// Plays an animation state machine on its object: keeps the parameter values, the current
// state and its clip time; fires the clip's events as calls by name on the object's scripts;
// switches the hit-box children on inside their windows.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.hpp"
#include "engine/core/Object.hpp"

namespace sky {

class Animator final : public Component {
 public:
  // Replaces the whole state machine; parameter values of the same name are kept. The events
  // are checked against the scripts on this object; problems are logged, naming the file, the
  // state and the operation, and the controller is refused (returns false). Hit-box windows
  // naming a child the object lacks are reported (DataChecks) but do not refuse the set.
  bool setController(std::shared_ptr<const AnimatorController> controller);
  // Loads the controller at a resource path and sets it.
  bool setController(const std::string& resourcePath);
  const AnimatorController* controller() const { return controller_.get(); }

  // Setting a name the current set does not declare keeps the value for a later set that may
  // declare it, and reports the name once per set (DataChecks).
  void setTrigger(const std::string& name);
  void resetTrigger(const std::string& name);
  // Clears every trigger parameter of the controller: a latched trigger that was never consumed
  // cannot cut into a later clip. Bools and integers keep their values.
  void resetTriggers();
  // The one pending action: every other trigger is cleared, then `name` is set.
  void setTriggerExclusive(const std::string& name);
  void setBool(const std::string& name, bool value);
  void setInteger(const std::string& name, int value);
  bool getBool(const std::string& name) const;
  int getInteger(const std::string& name) const;
  bool triggerSet(const std::string& name) const { return getInteger(name) != 0; }

  // Current state: name, time into the clip, and 0..1 through it (for drawing the pose).
  const std::string& stateName() const;
  const AnimState* state() const;
  float stateTime() const { return time_; }
  float normalizedTime() const;
  void play(const std::string& stateName);  // jump to a state at once

  float speed = 1;

  // One animation step; the engine calls it in the animator phase of each frame.
  void advance(float dt);

 private:
  bool holds(const AnimCondition& c) const;
  bool tryTransitions(bool clipEnded);
  void enter(int state);
  void fireEvents(float from, float to, bool includeFrom);
  void applyHitboxes();
  void checkHitboxChildren() const;
  int& value(const std::string& name);

  std::shared_ptr<const AnimatorController> controller_;
  std::vector<int> slots_;                  // values of the controller's parameters, by index
  std::map<std::string, int> otherValues_;  // values set under names the controller lacks
  int state_ = -1;
  float time_ = 0;
  bool fresh_ = true;  // no step since entering the state: events at time 0 are still due
};

}  // namespace sky
