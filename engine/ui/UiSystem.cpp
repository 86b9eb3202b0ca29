#include "engine/ui/UiSystem.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "engine/core/Engine.hpp"
#include "engine/core/Script.hpp"
#include "engine/resources/Catalogue.hpp"

namespace sky {

// ---------------------------------------------------------------- widgets

void Text::compose(std::string format, std::vector<std::string> values) {
  text = fillFormat(format, values);
  composed_ = text;
  format_ = std::move(format);
  values_ = std::move(values);
}

namespace {

bool wordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80;
}

}  // namespace

void UiSystem::setNames(std::vector<std::string> names, std::vector<std::string> prefixes) {
  std::sort(names.begin(), names.end(),
            [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
  names_ = std::move(names);
  prefixes_ = std::move(prefixes);
}

std::string UiSystem::formOf(std::string_view text, std::vector<std::string>& values) const {
  std::string out;
  values.clear();
  const auto place = [&](std::string_view value) {
    out += "{" + std::to_string(values.size()) + "}";
    values.emplace_back(value);
  };
  std::size_t i = 0;
  while (i < text.size()) {
    const bool start = i == 0 || !wordChar(text[i - 1]);
    std::size_t taken = 0;
    if (start) {
      for (const std::string& name : names_)
        if (text.substr(i, name.size()) == name &&
            (i + name.size() == text.size() || !wordChar(text[i + name.size()]))) {
          taken = name.size();
          break;
        }
      if (!taken)
        for (const std::string& prefix : prefixes_)
          if (text.substr(i, prefix.size()) == prefix) {
            taken = prefix.size();
            while (i + taken < text.size() && wordChar(text[i + taken])) ++taken;
            break;
          }
    }
    if (taken) {
      place(text.substr(i, taken));
      i += taken;
    } else if (std::isdigit(static_cast<unsigned char>(text[i]))) {
      std::size_t j = i;
      while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j]))) ++j;
      place(text.substr(i, j - i));
      i = j;
    } else {
      out += text[i++];
    }
  }
  return out;
}

std::string UiSystem::translate(std::string_view english) const {
  if (!catalogue_) return std::string(english);
  if (const std::string* words = catalogue_->find(english)) return *words;
  std::vector<std::string> values;
  const std::string form = formOf(english, values);
  if (!values.empty())
    if (const std::string* words = catalogue_->find(form)) return fillFormat(*words, values);
  return std::string(english);
}

bool UiSystem::translated(std::string_view english) const {
  if (!catalogue_) return false;
  if (catalogue_->find(english)) return true;
  std::vector<std::string> values;
  const std::string form = formOf(english, values);
  return !values.empty() && catalogue_->find(form);
}

std::string UiSystem::shown(const Text& text) const {
  if (const std::string* format = text.format()) {
    // A value may be words of its own ("replay a lower level."): those are the language's too.
    std::vector<std::string> values = text.values();
    for (std::string& v : values) v = translate(v);
    return fillFormat(translate(*format), values);
  }
  return translate(text.text);
}

Rect UiRect::screenRect() const {
  Rect r = rect;
  // Only positions add up; width and height stay the widget's own, and ancestors without a UiRect
  // add nothing. A badge at (12, 16) in a strip at (0, 704) lands at (12, 720).
  for (const GameObject* p = gameObject().parent(); p; p = p->parent()) {
    if (const auto* pr = p->get<UiRect>()) {
      r.x += pr->rect.x;
      r.y += pr->rect.y;
    }
  }
  return r;
}

Rect UiRect::drawnRect() const {
  const Rect r = screenRect();
  const Vec3 s = gameObject().lossyScale();
  if (std::fabs(s.x - 1) <= 1e-4f && std::fabs(s.y - 1) <= 1e-4f) return r;
  const float w = r.w * std::fabs(s.x), h = r.h * std::fabs(s.y);
  const Vec2 c = r.centre();
  return {c.x - w / 2, c.y - h / 2, w, h};
}

namespace {
bool addBinding(std::vector<Button::Binding>& list, Button& b, Script& target,
                const std::string& method, MethodArg arg) {
  // An unknown name is caught here, at binding time, because fire skips a name it can't find
  // without logging anything.
  if (!target.methods().has(method)) {
    b.engine().log().error("button '" + b.gameObject().name + "': " + target.className() +
                           " has no operation '" + method + "'");
    return false;
  }
  list.push_back({&target, method, std::move(arg)});
  return true;
}
}  // namespace

bool Button::bind(Script& t, const std::string& m, MethodArg a) {
  return addBinding(onClick, *this, t, m, std::move(a));
}
bool Button::bindDown(Script& t, const std::string& m, MethodArg a) {
  return addBinding(onDown, *this, t, m, std::move(a));
}
bool Button::bindUp(Script& t, const std::string& m, MethodArg a) {
  return addBinding(onUp, *this, t, m, std::move(a));
}

bool VirtualJoystick::bindPress(Script& target, const std::string& method) {
  if (!target.methods().has(method)) {
    engine().log().error("joystick '" + gameObject().name + "': " + target.className() +
                         " has no operation '" + method + "'");
    return false;
  }
  onPress.push_back({&target, method, {}});
  return true;
}

bool Button::usable() const {
  return enabled() && interactable && gameObject().activeInHierarchy() && !gameObject().destroyed();
}

// The first click binding wins, then the first down binding for buttons that act while held, then
// the object's own name. Only an integer argument is appended, so bindings that differ in another
// kind of argument share a name until buttons() numbers them.
std::string Button::baseName() const {
  if (!automationBase.empty()) return automationBase;
  const Binding* b = !onClick.empty()  ? &onClick.front()
                     : !onDown.empty() ? &onDown.front()
                                       : nullptr;
  if (!b) return gameObject().name;
  std::string name = b->method;
  if (b->arg.kind == MethodArg::Kind::Int) name += "#" + std::to_string(b->arg.i);
  return name;
}

// ---------------------------------------------------------------- naming and lookup

std::vector<UiSystem::NamedButton> UiSystem::buttons() const {
  std::vector<NamedButton> out;
  std::map<std::string, int> counts;
  for (Button* b : buttons_) {
    const GameObject& o = b->gameObject();
    if (o.destroyed() || !o.activeInHierarchy() || !b->enabled()) continue;
    out.push_back({b->baseName(), b});
    ++counts[out.back().name];
  }
  // Numbering needs the full counts first: a name that occurs once stays bare, while three buttons
  // called Fire become Fire#1, Fire#2 and Fire#3.
  std::map<std::string, int> seen;
  for (auto& nb : out)
    if (counts[nb.name] > 1) nb.name += "#" + std::to_string(++seen[nb.name]);
  return out;
}

Button* UiSystem::findButton(const std::string& name) const {
  for (const auto& nb : buttons())
    if (nb.name == name) return nb.button;
  return nullptr;
}

void UiSystem::fire(std::vector<Button::Binding>& bindings) {
  // Copy: a handler may change the bindings or load a scene.
  const auto list = bindings;
  for (const auto& b : list) {
    Script* target = b.target.get();
    if (!target) continue;  // its object has gone
    if (const auto* e = target->methods().find(b.method)) e->call(*target, b.arg);
  }
}

void UiSystem::press(Button& b) {
  if (!b.usable()) return;
  b.pressed_ = true;
  fire(b.onDown);
}

void UiSystem::releaseButton(Button& b, bool click) {
  const bool wasPressed = b.pressed_;
  // Cleared before the handlers run, so a second release made from inside onClick finds nothing
  // pressed and doesn't fire onUp again.
  b.pressed_ = false;
  if (!wasPressed) return;
  // Usability is tested again because onDown may have disabled the button; onUp still follows, so
  // a started press is ended.
  if (click && b.usable()) fire(b.onClick);
  // The object may be gone now (the click loaded a scene: it goes next frame, so still here).
  fire(b.onUp);
}

bool UiSystem::click(const std::string& name) {
  Button* b = findButton(name);
  if (!b) return false;
  if (!b->usable()) return true;
  press(*b);
  releaseButton(*b, true);
  return true;
}

bool UiSystem::hold(const std::string& name) {
  Button* b = findButton(name);
  if (!b) return false;
  press(*b);
  return true;
}

bool UiSystem::release(const std::string& name) {
  Button* b = findButton(name);
  if (!b) return false;
  releaseButton(*b, false);
  return true;
}

// ---------------------------------------------------------------- pointers, keys, stick

namespace {
int canvasOrder(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (const auto* c = p->get<Canvas>()) return c->sortOrder;
  return 0;
}
}  // namespace

Button* UiSystem::hitTest(Vec2 at) const {
  Button* best = nullptr;
  int bestOrder = -1 << 30;
  for (Button* b : buttons_) {
    const GameObject& o = b->gameObject();
    auto* r = o.get<UiRect>();
    if (!r || !b->usable() || !r->screenRect().contains(at)) continue;
    // Later objects draw above earlier ones within a canvas layer.
    const int order = canvasOrder(o);
    // The >= gives a tie to the later button: with orders 0, 900 and 900 in the list, the third
    // one wins.
    if (!best || order >= bestOrder) best = b, bestOrder = order;
  }
  return best;
}

VirtualJoystick* UiSystem::joystick() const {
  for (VirtualJoystick* j : sticks_)
    if (!j->gameObject().destroyed() && j->gameObject().activeInHierarchy()) return j;
  return nullptr;
}

// All three lists hold plain pointers, so a widget has to leave them before its memory goes; an
// entry left in pointerPress_ would be dereferenced when the finger lifts.
void UiSystem::remove(Component& c) {
  std::erase(buttons_, &c);
  std::erase(sticks_, &c);
  std::erase_if(pointerPress_, [&](const auto& p) { return p.second == &c; });
}

void UiSystem::processInput() {
  Input& in = engine_.input();
  if (!in.hasPendingPointers() && !in.anyKeyEdge()) return;  // nothing happened this frame
  VirtualJoystick* stick = joystick();

  for (const PointerEvent& e : in.takePointerEvents()) {
    if (e.type == PointerEvent::Type::Down) {
      if (Button* b = hitTest(e.at)) {
        press(*b);
        pointerPress_.emplace_back(e.id, b);
      } else if (stick && stick->pointer_ == VirtualJoystick::kNone) {
        const auto* area = stick->gameObject().get<UiRect>();
        if (area && area->screenRect().contains(e.at)) {
          stick->pointer_ = e.id;
          stick->centre_ = stick->knob_ = e.at;
          stick->value_ = {};
          fire(stick->onPress);
        }
      }
    } else if (e.type == PointerEvent::Type::Move) {
      if (stick && stick->pointer_ == e.id) {
        Vec2 d = e.at - stick->centre_;
        const float len = d.length();
        // The knob stops at the rim. With radius 90, a drag of 180 to the right is cut to 90 and
        // gives an axis of 1; a drag of 9 gives 0.1, under the default dead zone of 0.15, so the
        // axis reads 0 though the knob has moved.
        if (len > stick->radius) d = d * (stick->radius / len);
        stick->knob_ = stick->centre_ + d;
        Vec2 v = d * (1.f / stick->radius);
        if (v.length() < stick->deadZone) v = {};
        stick->value_ = {v.x, -v.y};  // screen y grows downwards; the axis grows upwards
        in.setJoystickAxis("Horizontal", stick->value_.x);
        in.setJoystickAxis("Vertical", stick->value_.y);
      }
    } else {  // Up
      for (auto it = pointerPress_.begin(); it != pointerPress_.end();) {
        if (it->first != e.id) {
          ++it;
          continue;
        }
        Button* b = it->second;
        it = pointerPress_.erase(it);
        // Sliding off before lifting ends the press without a click, since the hit test must
        // return the very button this pointer went down on.
        releaseButton(*b, hitTest(e.at) == b);  // removed buttons leave pointerPress_ at once
      }
      if (stick && stick->pointer_ == e.id) {
        stick->pointer_ = VirtualJoystick::kNone;
        stick->value_ = {};
        in.setJoystickAxis("Horizontal", 0);
        in.setJoystickAxis("Vertical", 0);
      }
    }
  }

  // Key shortcuts: a key going down clicks its button and holds it until the key comes up.
  for (const auto& nb : buttons()) {
    Button& b = *nb.button;
    if (b.shortcut.empty()) continue;
    if (in.keyPressedThisFrame(b.shortcut) && b.usable()) {
      // The press and onClick both run on the key-down edge, without releaseButton, so pressed_
      // stays set and onUp waits for the key-up branch below.
      press(b);
      fire(b.onClick);
    } else if (in.keyReleasedThisFrame(b.shortcut) && b.pressed_) {
      b.pressed_ = false;
      fire(b.onUp);
    }
  }
}

}  // namespace sky
