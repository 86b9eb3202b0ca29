#pragma once
// Presses on the interface: pointer hit-testing, key shortcuts, the virtual joystick, and the
// named buttons an automation script presses.
//
// Automation names: a button is named after the operation its click calls (or `automationBase`
// when the scene sets one). When that operation takes an argument, "#<argument>" follows
// ("ClaimBonus#3"). When several shown buttons of the scene still share a name, each gets
// "#<n>" appended, n counting from 1 in scene order ("OnClickButton#12").

#include <string>
#include <vector>

#include "engine/ui/Widgets.hpp"

namespace sky {

class Engine;

class UiSystem {
 public:
  explicit UiSystem(Engine& engine) : engine_(engine) {}

  struct NamedButton {
    std::string name;
    Button* button;
  };
  // Shown buttons of the scene, in scene order, with their automation names.
  std::vector<NamedButton> buttons() const;
  Button* findButton(const std::string& name) const;

  // Automation: press and release / hold / let go of a named button. False if no shown button
  // has that name; a button that is not interactable is found but does nothing.
  bool click(const std::string& name);
  bool hold(const std::string& name);
  bool release(const std::string& name);

  // Topmost usable button under a screen point.
  Button* hitTest(Vec2 at) const;

  // Called at the start of each frame: pointer events, key shortcuts, the stick.
  void processInput();

  void press(Button& b);
  void releaseButton(Button& b, bool click);

  // The engine registers widgets as they are added and removed.
  void add(Button& b) { buttons_.push_back(&b); }
  void add(VirtualJoystick& j) { sticks_.push_back(&j); }
  void remove(Component& c);

 private:
  void fire(std::vector<Button::Binding>& bindings);
  VirtualJoystick* joystick() const;

  Engine& engine_;
  std::vector<std::pair<int, Button*>> pointerPress_;  // pointer id -> button it pressed
  std::vector<Button*> buttons_;                       // in the order they were added: scene order
  std::vector<VirtualJoystick*> sticks_;
};

}  // namespace sky
