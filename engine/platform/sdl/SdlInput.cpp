/*
 * Translates SDL events into key presses, axis values and pointer events on Input. handle takes
 * one event at a time and sends it on by type: keyboard keys and pad buttons become named keys
 * pressed through keys_ under a source number for each device, sticks become the two joystick
 * axes, and mouse and fingers become pointers in logical coordinates. What is held or was last
 * sent is remembered between events, so that closePad and releasePointers can let go of it when a
 * pad is unplugged or the pointers must be dropped. Pad buttons and triggers do nothing until
 * setPadBindings has named their keys.
 */
#include "engine/platform/sdl/SdlInput.hpp"

#include <cmath>

#include "engine/core/Input.hpp"

namespace sky {

namespace {

constexpr int kKeyboard = 0;  // key source of the keyboard; pads use their instance id + 1
constexpr float kStickDeadZone = 0.15f;
// Triggers are analogue: pressed past half-way, released below 0.4 so they do not chatter.
constexpr float kTriggerDown = 0.5f, kTriggerUp = 0.4f;

// The SDL button of a pad control (triggers are axes and have none).
SDL_GameControllerButton sdlButton(PadControl c) {
  switch (c) {
    case PadControl::A:
      return SDL_CONTROLLER_BUTTON_A;
    case PadControl::B:
      return SDL_CONTROLLER_BUTTON_B;
    case PadControl::X:
      return SDL_CONTROLLER_BUTTON_X;
    case PadControl::Y:
      return SDL_CONTROLLER_BUTTON_Y;
    case PadControl::LeftShoulder:
      return SDL_CONTROLLER_BUTTON_LEFTSHOULDER;
    case PadControl::RightShoulder:
      return SDL_CONTROLLER_BUTTON_RIGHTSHOULDER;
    case PadControl::Back:
      return SDL_CONTROLLER_BUTTON_BACK;
    case PadControl::Start:
      return SDL_CONTROLLER_BUTTON_START;
    case PadControl::DpadLeft:
      return SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    case PadControl::DpadRight:
      return SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    case PadControl::DpadUp:
      return SDL_CONTROLLER_BUTTON_DPAD_UP;
    case PadControl::DpadDown:
      return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
    // These end as INVALID, which setPadBindings leaves out of buttonKeys_; it deals with the
    // triggers before asking here.
    case PadControl::None:
    case PadControl::LeftTrigger:
    case PadControl::RightTrigger:
      break;
  }
  return SDL_CONTROLLER_BUTTON_INVALID;
}

}  // namespace

void SdlInput::setPadBindings(const std::vector<PadBinding>& bindings) {
  // The new scheme replaces the old one whole. A trigger left without a binding keeps an empty
  // key, which padAxis ignores, and if a control is listed twice the later key wins.
  buttonKeys_.clear();
  rightTriggerKey_.clear();
  leftTriggerKey_.clear();
  for (const auto& b : bindings) {
    if (b.control == PadControl::RightTrigger)
      rightTriggerKey_ = b.key;
    else if (b.control == PadControl::LeftTrigger)
      leftTriggerKey_ = b.key;
    else if (const auto button = sdlButton(b.control); button != SDL_CONTROLLER_BUTTON_INVALID)
      buttonKeys_[button] = b.key;
  }
}

const char* keyNameFor(SDL_Scancode sc) {
  // Letters and digits by their place on the keyboard, so the fight keys sit under the same
  // fingers on every layout.
  static const char* const kLetters[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I",
                                         "J", "K", "L", "M", "N", "O", "P", "Q", "R",
                                         "S", "T", "U", "V", "W", "X", "Y", "Z"};
  static const char* const kDigits[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"};
  // SDL numbers these scancodes in a row, with 0 after 9, so the distance from the first is the
  // table index: SDL_SCANCODE_0 is 9 past SDL_SCANCODE_1 and gives "0". The keypad digits run in
  // the same order and share the table.
  if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return kLetters[sc - SDL_SCANCODE_A];
  if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_0) return kDigits[sc - SDL_SCANCODE_1];
  if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_0) return kDigits[sc - SDL_SCANCODE_KP_1];
  switch (sc) {
    case SDL_SCANCODE_LEFT:
      return "Left";
    case SDL_SCANCODE_RIGHT:
      return "Right";
    case SDL_SCANCODE_UP:
      return "Up";
    case SDL_SCANCODE_DOWN:
      return "Down";
    case SDL_SCANCODE_SPACE:
      return "Space";
    case SDL_SCANCODE_ESCAPE:
      return "Escape";
    case SDL_SCANCODE_AC_BACK:
      return "Escape";  // the phone's back button
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER:
      return "Return";
    case SDL_SCANCODE_TAB:
      return "Tab";
    case SDL_SCANCODE_BACKSPACE:
      return "Backspace";
    default:
      return nullptr;
  }
}

SdlInput::~SdlInput() {
  for (auto& [id, pad] : pads_) SDL_GameControllerClose(pad.controller);
}

void SdlInput::openPad(int deviceIndex) {
  if (!SDL_IsGameController(deviceIndex)) return;
  SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
  if (!c) return;
  const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
  // The device index is only good for opening; pads_ is keyed by the instance id, which later
  // events carry. SDL counts opens of the same controller, so the close here undoes just this
  // extra one and the stored handle stays valid.
  if (pads_.count(id)) {
    SDL_GameControllerClose(c);  // already open: the added event repeats at start-up
    return;
  }
  pads_[id].controller = c;
}

void SdlInput::closePad(SDL_JoystickID id, Input& input) {
  auto it = pads_.find(id);
  if (it == pads_.end()) return;
  // The source must be the same id plus one that the button and axis events used, or the keys this
  // pad holds would stay down.
  keys_.releaseAll(input, static_cast<int>(id) + 1);
  // Only a pad whose stick was last sent off centre resets the axes, so unplugging an idle pad
  // does not stop movement that comes from another.
  if (it->second.sent.x != 0 || it->second.sent.y != 0) {
    input.setJoystickAxis("Horizontal", 0);
    input.setJoystickAxis("Vertical", 0);
  }
  SDL_GameControllerClose(it->second.controller);
  pads_.erase(it);
}

void SdlInput::padAxis(Pad& pad, int source, SDL_GameControllerAxis axis, float v, Input& input) {
  switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
    case SDL_CONTROLLER_AXIS_LEFTY: {
      (axis == SDL_CONTROLLER_AXIS_LEFTX ? pad.x : pad.y) = v;
      // An event brings one axis, but the dead zone works on the stick as a whole, so the raw
      // value of the other axis is kept in pad. Moving one axis can therefore change both results,
      // and both are compared with what was last sent.
      const Vec2 s = stickWithDeadZone(pad.x, pad.y, kStickDeadZone);
      // Pad y grows downwards; the game's vertical axis grows upwards.
      const Vec2 out{s.x, -s.y};
      if (out.x != pad.sent.x) input.setJoystickAxis("Horizontal", out.x);
      if (out.y != pad.sent.y) input.setJoystickAxis("Vertical", out.y);
      pad.sent = out;
      break;
    }
    case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: {
      const bool right = axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
      bool& held = right ? pad.rightTrigger : pad.leftTrigger;
      const std::string& key = right ? rightTriggerKey_ : leftTriggerKey_;
      if (key.empty()) break;
      // Between the two thresholds the state stays as it was: a pull to 0.6 presses, easing to
      // 0.45 keeps the key held, and 0.39 releases it.
      if (!held && v > kTriggerDown) {
        held = true;
        keys_.press(input, source, key);
      } else if (held && v < kTriggerUp) {
        held = false;
        keys_.release(input, source, key);
      }
      break;
    }
    default:
      break;
  }
}

void SdlInput::releasePointers(Input& input) {
  // Each Up is sent at the last known position, as there is no event to take one from. With
  // mouseDown_ cleared, the real button release that may still arrive is not sent a second time.
  if (mouseDown_) {
    input.pushPointer({PointerEvent::Type::Up, -1, lastMouse_});
    mouseDown_ = false;
  }
  for (const auto& [slot, at] : lastFinger_) input.pushPointer({PointerEvent::Type::Up, slot, at});
  lastFinger_.clear();
  fingers_.clear();
}

SdlInput::Action SdlInput::handle(const SDL_Event& e, Input& input, const Letterbox& box, float ww,
                                  float wh) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const bool down = e.type == SDL_KEYDOWN;
      const SDL_Scancode sc = e.key.keysym.scancode;
      // Tested before the key is passed on, so Alt+Return switches the window without also
      // pressing Return in the game. Repeats of a held key fail this test and stop at the next
      // one, so one press toggles once.
      if (down && !e.key.repeat &&
          (sc == SDL_SCANCODE_F11 || ((sc == SDL_SCANCODE_RETURN || sc == SDL_SCANCODE_KP_ENTER) &&
                                      (e.key.keysym.mod & KMOD_ALT))))
        return Action::ToggleFullscreen;
      if (e.key.repeat) break;
      if (const char* name = keyNameFor(sc)) {
        if (down)
          keys_.press(input, kKeyboard, name);
        else
          keys_.release(input, kKeyboard, name);
      }
      break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // SDL also makes mouse events out of touches; the finger cases below handle those, and
      // taking both would press twice.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      lastMouse_ =
          windowToLogical(box, {static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      if (e.type == SDL_MOUSEBUTTONDOWN) {
        mouseDown_ = true;
        input.pushPointer({PointerEvent::Type::Down, -1, lastMouse_});
      } else if (mouseDown_) {
        mouseDown_ = false;
        input.pushPointer({PointerEvent::Type::Up, -1, lastMouse_});
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
      lastMouse_ =
          windowToLogical(box, {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      input.pushPointer({PointerEvent::Type::Move, -1, lastMouse_});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // SDL gives touch positions as fractions of the window, so they are scaled to window
      // coordinates first: x of 0.5 in a window 1280 wide is 640.
      const Vec2 at = windowToLogical(box, {e.tfinger.x * ww, e.tfinger.y * wh});
      const auto finger = static_cast<std::int64_t>(e.tfinger.fingerId);
      if (e.type == SDL_FINGERDOWN) {
        const int slot = fingers_.down(finger);
        lastFinger_[slot] = at;
        input.pushPointer({PointerEvent::Type::Down, slot, at});
      } else if (e.type == SDL_FINGERMOTION) {
        // A finger with no slot is ignored. Slots are never negative here, which keeps them apart
        // from the mouse's pointer id of -1.
        const int slot = fingers_.find(finger);
        if (slot < 0) break;
        lastFinger_[slot] = at;
        input.pushPointer({PointerEvent::Type::Move, slot, at});
      } else {
        const int slot = fingers_.up(finger);
        if (slot < 0) break;
        lastFinger_.erase(slot);
        input.pushPointer({PointerEvent::Type::Up, slot, at});
      }
      break;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // For this event `which` is a device index; for the removal below, and for button and axis
      // events, it is the instance id.
      openPad(e.cdevice.which);
      break;
    case SDL_CONTROLLERDEVICEREMOVED:
      closePad(e.cdevice.which, input);
      break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      if (!pads_.count(e.cbutton.which)) break;
      auto bound = buttonKeys_.find(e.cbutton.button);
      if (bound == buttonKeys_.end()) break;
      const std::string& key = bound->second;
      // SDL's instance ids start at 0, so the plus one keeps the first pad from sharing the
      // keyboard's source.
      const int source = static_cast<int>(e.cbutton.which) + 1;
      if (e.type == SDL_CONTROLLERBUTTONDOWN)
        keys_.press(input, source, key);
      else
        keys_.release(input, source, key);
      break;
    }
    case SDL_CONTROLLERAXISMOTION: {
      auto it = pads_.find(e.caxis.which);
      if (it == pads_.end()) break;
      // The axis runs from -32768 to 32767, so each side has its own divisor and both ends come
      // out as exactly -1 and 1. A trigger at 16384 gives just over 0.5, enough to press.
      const float v = e.caxis.value >= 0 ? static_cast<float>(e.caxis.value) / 32767.f
                                         : static_cast<float>(e.caxis.value) / 32768.f;
      padAxis(it->second, static_cast<int>(e.caxis.which) + 1,
              static_cast<SDL_GameControllerAxis>(e.caxis.axis), v, input);
      break;
    }
    default:
      break;
  }
  return Action::None;
}

}  // namespace sky
