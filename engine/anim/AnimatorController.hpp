#pragma once
// Animation state machines as data. A controller file (JSON) holds:
//   "parameters":  [{"name": "Run", "type": "int"|"bool"|"trigger", "default": 0}]
//   "entry":       name of the first state
//   "states":      [{"name", "length" (s), "loop", "pose", "events": [{"time", "method",
//                    "int"?}], "hitboxes": [{"child", "from", "to"}]}]
//   "transitions": [{"from": state | "Any", "to", "atEnd"?: bool,
//                    "conditions": [{"param", "op"?: "true"|"false"|"equals"|"greater"|"less"|
//                    "notEqual", "value"?}]}]
//   "scripts":     class names whose operations the events call; every event must name one
// A transition with conditions fires when they all hold (a trigger condition consumes the
// trigger); an "atEnd" transition fires when a non-looping clip has played to its end (and its
// conditions, if any, hold). "Any" transitions are checked first, in file order.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sky {

enum class AnimParamType { Trigger, Bool, Int };

struct AnimParam {
  std::string name;
  AnimParamType type = AnimParamType::Trigger;
  int defaultValue = 0;
};

struct AnimEvent {
  float time = 0;
  std::string method;
  std::optional<int> intArg;
};

struct HitboxWindow {
  std::string child;
  float from = 0, to = 0;
};

struct AnimState {
  std::string name;
  float length = 1;
  bool loop = false;
  std::string pose;
  std::vector<AnimEvent> events;  // sorted by time
  std::vector<HitboxWindow> hitboxes;
};

struct AnimCondition {
  enum class Op { True, False, Equals, NotEqual, Greater, Less } op = Op::True;
  std::string param;
  int value = 0;
  int paramIndex = -1;  // resolved when the file is read
  bool trigger = false;
};

struct AnimTransition {
  int from = -1;  // -1: from any state
  int to = 0;
  bool atEnd = false;
  std::vector<AnimCondition> conditions;
};

struct AnimatorController {
  std::string path;  // where it was loaded from, for messages
  std::vector<AnimParam> parameters;
  std::vector<AnimState> states;
  std::vector<AnimTransition> transitions;
  // The transitions to check in each state, as indices into `transitions`: those from any state
  // first, then the state's own, each in file order (filled when the file is read).
  std::vector<std::vector<int>> checkedIn;
  std::vector<std::string> scripts;
  int entry = 0;

  int stateIndex(const std::string& name) const;
  const AnimParam* param(const std::string& name) const;
  int paramIndex(const std::string& name) const;
};

// Parses a controller. On failure returns nullptr and sets `error` to a message naming the file
// and what is wrong ("file: state 'Attack 1': ...").
std::shared_ptr<const AnimatorController> parseAnimatorController(const std::string& text,
                                                                  const std::string& path,
                                                                  std::string& error);

// Checks that every event of every state names an operation of one of the controller's script
// classes (as registered). Returns the problems, one message each.
std::vector<std::string> checkControllerEvents(const AnimatorController& controller);

}  // namespace sky
