#pragma once
// SDL events into the engine's input: keyboard, mouse, touch and game pads.

#include <SDL.h>

#include <map>
#include <string>

#include "engine/platform/Platform.hpp"
#include "engine/platform/sdl/InputRouting.hpp"
#include "engine/render/Letterbox.hpp"

namespace sky {

class Input;

// The key name the game uses for a keyboard key, or nullptr for keys it does not use.
const char* keyNameFor(SDL_Scancode scancode);

class SdlInput {
 public:
  SdlInput() = default;
  ~SdlInput();
  SdlInput(const SdlInput&) = delete;
  SdlInput& operator=(const SdlInput&) = delete;

  enum class Action { None, ToggleFullscreen };
  // `window` is the letterbox in window coordinates (those of mouse events), `windowW/H` the
  // window size for the normalised touch positions.
  Action handle(const SDL_Event& e, Input& input, const Letterbox& window, float windowW,
                float windowH);
  // Lets go of pointers that would otherwise stay pressed (the window lost focus).
  void releasePointers(Input& input);
  int padCount() const { return static_cast<int>(pads_.size()); }
  // The game's pad scheme: which key each pad button and trigger presses.
  void setPadBindings(const std::vector<PadBinding>& bindings);

 private:
  struct Pad {
    SDL_GameController* controller = nullptr;
    float x = 0, y = 0;  // left stick, raw
    Vec2 sent;           // what the engine was last told
    bool rightTrigger = false, leftTrigger = false;
  };
  void openPad(int deviceIndex);
  void closePad(SDL_JoystickID id, Input& input);
  void padAxis(Pad& pad, int source, SDL_GameControllerAxis axis, float value, Input& input);

  std::map<int, std::string> buttonKeys_;  // SDL_GameControllerButton -> key
  std::string rightTriggerKey_, leftTriggerKey_;
  KeySources keys_;
  FingerSlots fingers_;
  std::map<SDL_JoystickID, Pad> pads_;
  bool mouseDown_ = false;
  Vec2 lastMouse_;
  std::map<int, Vec2> lastFinger_;  // slot -> where it was
};

}  // namespace sky
