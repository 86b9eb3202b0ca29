#pragma once
// Presses on the interface: pointer hit-testing, key shortcuts, the virtual joystick, and the
// named buttons an automation script presses.
//
// Automation names: a button is named after the operation its click calls (or `automationBase`
// when the scene sets one). When that operation takes an argument, "#<argument>" follows
// ("ClaimBonus#3"). When several shown buttons of the scene still share a name, each gets
// "#<n>" appended, n counting from 1 in scene order ("OnClickButton#12").

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Widgets.hpp"

namespace sky {

class Engine;
class Catalogue;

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

  // The words in force: every shown text is looked up in this catalogue as it is drawn (none:
  // the English of the code). A change shows at the next frame, with no scene built again.
  void setCatalogue(std::shared_ptr<const Catalogue> catalogue) {
    catalogue_ = std::move(catalogue);
  }
  const Catalogue* catalogue() const { return catalogue_.get(); }
  // `english` in the language in force (itself when the catalogue has no translation). A text
  // the catalogue lacks as it stands is looked up by its form with its numbers and names as
  // places ("needs 1200 balls" as "needs {0} balls", "Fuse PELTA and CIRRA" as "Fuse {0} and
  // {1}"), and the translation filled with them.
  std::string translate(std::string_view english) const;
  // Whether the catalogue has `english`, as it stands or by its form.
  bool translated(std::string_view english) const;
  // Words that stay the same in every language (names): whole words, and words starting with
  // one of `prefixes`.
  void setNames(std::vector<std::string> names, std::vector<std::string> prefixes);
  // The form of a text: each number and name replaced by "{n}", in order, into `values`.
  std::string formOf(std::string_view english, std::vector<std::string>& values) const;
  // What the player reads for a text: its words, or its format's, filled with its values.
  std::string shown(const Text& text) const;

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
  std::shared_ptr<const Catalogue> catalogue_;
  std::vector<std::string> names_, prefixes_;  // names_ longest first
};

}  // namespace sky
