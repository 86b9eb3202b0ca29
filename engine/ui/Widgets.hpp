#pragma once
// The logic side of the interface widgets. The platform layer draws them; the engine handles
// presses. Widgets are laid out in logical screen coordinates: a 1280 x 768 screen (5:3), origin
// top left, y down. Each widget's rectangle is relative to its parent's.

#include <string>
#include <vector>

#include "engine/core/Methods.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/WeakRef.hpp"

namespace sky {

class Script;

constexpr float kScreenWidth = 1280;
constexpr float kScreenHeight = 768;

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  Vec2 centre() const { return {x + w / 2, y + h / 2}; }
  constexpr bool operator==(const Rect&) const = default;
};

class UiRect final : public Component {
 public:
  UiRect() = default;
  explicit UiRect(Rect r) : rect(r) {}
  Rect rect;
  // Absolute rectangle on the screen.
  Rect screenRect() const;
  // Where it is drawn: the screen rectangle stretched about its centre by the object's scale
  // (pulses and pops scale a widget rather than move it). What dump-objects shows as `rect`.
  Rect drawnRect() const;
};

// A canvas holds a layer of interface; showing or hiding it is its object's active flag.
class Canvas final : public Component {
 public:
  int sortOrder = 0;  // higher draws above
};

class Button final : public Component {
 public:
  struct Binding {
    WeakRef<Script> target;  // a binding outlives its target when the target's object goes
    std::string method;
    MethodArg arg;
  };

  bool interactable = true;
  // Called on release over the button (or when its shortcut key goes down).
  std::vector<Binding> onClick;
  // Called when a press begins and ends, for buttons that act while held.
  std::vector<Binding> onDown, onUp;
  // A key name (as the platform reports it) that presses this button; "" for none.
  std::string shortcut;
  // Replaces the operation name as the button's automation name when set.
  std::string automationBase;

  Color normalColor = Color::rgb(58, 92, 160);
  Color pressedColor = Color::rgb(36, 60, 112);
  Color disabledColor = Color::rgb(90, 90, 100, 200);
  float cornerRadius = 14;
  // While it cannot be pressed, the face is drawn striped as well as grey, so that "off" does
  // not rest on colour alone.
  bool stripedWhenOff = false;
  // Latched on (a toggled action going on): a bright ring round the face, and `latchedTag`
  // (in the language in force; none when empty) on a tag across its top edge.
  bool latched = false;
  std::string latchedTag;

  // Binds an operation; an operation the target does not declare is logged and not bound.
  bool bind(Script& target, const std::string& method, MethodArg arg = {});
  bool bindDown(Script& target, const std::string& method, MethodArg arg = {});
  bool bindUp(Script& target, const std::string& method, MethodArg arg = {});

  bool usable() const;  // enabled, interactable and shown
  bool pressed() const { return pressed_; }

  // Name of the operation the button calls (the base of its automation name).
  std::string baseName() const;

 private:
  friend class UiSystem;
  bool pressed_ = false;
};

class Image final : public Component {
 public:
  enum class Fill { None, Radial, Horizontal };
  std::string sprite;  // a procedural picture the renderer knows by name; "" = plain panel
  Color color{1, 1, 1, 1};
  Fill fill = Fill::None;
  float fillAmount = 1;  // 0..1
  float cornerRadius = 0;
  Color gradientTo{0, 0, 0, 0};  // alpha 0: no gradient
  // A radial fill part-way round also shows a clock hand at its edge (a cool-down's sweep).
  bool clockHand = false;
};

// A line of words. `text` is the English, and the player sees it in the language in force:
// UiSystem::shown looks it up in the catalogue each time it is drawn, so a change of language
// shows at once. A text made of words and values is composed (compose), so that the language's
// own wording gets the same values.
class Text final : public Component {
 public:
  enum class Align { Left, Centre, Right };
  std::string text;
  Color color{1, 1, 1, 1};
  float size = 28;  // pixel height
  Align align = Align::Centre;
  bool bold = true;
  bool shadow = true;

  // Sets `text` to `format` ("needs {0} balls") filled with `values`; the shown language fills
  // its own wording of the format. Setting `text` itself later stands for plain words again.
  void compose(std::string format, std::vector<std::string> values);
  // The format and values `text` was composed of, while it still holds what they made.
  const std::string* format() const {
    return !format_.empty() && text == composed_ ? &format_ : nullptr;
  }
  const std::vector<std::string>& values() const { return values_; }

 private:
  std::string format_, composed_;
  std::vector<std::string> values_;
};

class Slider final : public Component {
 public:
  float minValue = 0, maxValue = 1, value = 0;
  Color fillColor = Color::rgb(80, 220, 110);
  Color backColor = Color::rgb(30, 30, 40, 220);
  // Dark ticks dividing the bar into this many equal parts (0 or 1: none), so how full it is
  // reads from the ticks too, not only from where one colour meets another.
  int notches = 0;
  float fraction() const {
    return maxValue > minValue ? clampf((value - minValue) / (maxValue - minValue), 0, 1) : 0;
  }
};

// The on-screen stick: press and drag inside its area; supplies "Horizontal" and "Vertical".
class VirtualJoystick final : public Component {
 public:
  float radius = 90;       // pixels of travel for a full deflection
  float deadZone = 0.15f;  // fraction of the radius that reads as centred
  bool held() const { return pointer_ != kNone; }
  Vec2 centre() const { return centre_; }
  Vec2 knob() const { return knob_; }
  Vec2 value() const { return value_; }

  // Called when a press takes hold of the stick.
  std::vector<Button::Binding> onPress;
  bool bindPress(Script& target, const std::string& method);

 private:
  friend class UiSystem;
  static constexpr int kNone = -1000;
  int pointer_ = kNone;
  Vec2 centre_, knob_, value_;
};

}  // namespace sky
