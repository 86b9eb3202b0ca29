#pragma once
// The fight's action buttons explain themselves. Each frame this reads the fighter: an action
// whose energy price is not covered is dimmed with its price shown under its icon, a skill not
// yet bought carries a padlock, and the whole set of controls fades to 40 % while a fighter
// stands behind any of them, so the fight stays visible. What a button does is left alone.
// The player's settings place the controls (layout, size, hand), set their opacity and the keys
// that press them; a change made in the pause panel shows at once.

#include <utility>
#include <vector>

#include "engine/core/Script.hpp"
#include "engine/core/WeakRef.hpp"
#include "engine/math/Vec.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/core/Controls.hpp"

namespace sky {

class Button;
class GameController;
class GameObject;
class Image;
class PlayerController;
class Text;

class FightButtons : public Script {
  SKY_SCRIPT(FightButtons)

 public:
  // How faded the controls are while a fighter is behind them.
  static constexpr float kBehindAlpha = 0.4f;
  // How much of a dimmed button's colour is kept.
  static constexpr float kDimKept = 0.45f;

  enum class Bought { Always, Skill2, Skill3 };
  struct Entry {
    WeakRef<Button> button;
    int cost = 0;                           // energy the action needs (0: none)
    Bought bought = Bought::Always;         // which purchase unlocks it
    WeakRef<Text> costLabel;                // "50" while the price is not covered
    WeakRef<Image> padlock;                 // shown until bought
    Color normal{}, pressed{}, disabled{};  // the button's own colours
    bool dimmed = false;                    // what the last frame showed
  };

  WeakRef<PlayerController> player;
  WeakRef<GameController> match;  // its boss object is the other fighter
  std::vector<Entry> entries;
  // The Guard and Charge buttons: they show as latched on while the settings' TOGGLE keeps the
  // guard or the charge going.
  WeakRef<Button> guardButton, chargeButton;
  // Other parts of the controls that fade with them (the form's label).
  std::vector<WeakRef<GameObject>> fadingToo;

  // The energy an action needs before it can start (0: none).
  static int cost(Control action);
  // Adds `button` (its colours as they stand are its undimmed look).
  Entry& track(Button& button, int cost, Bought bought = Bought::Always);
  float alpha() const { return alpha_; }
  // The settings this frame's look follows (their revision).
  int appliedSettings() const { return applied_; }

  void lateUpdate() override;

 private:
  bool fighterBehind() const;

  float alpha_ = 1;
  // Every picture and text on the tracked buttons, with the alpha it has of its own and the
  // alpha fading last wrote to it: a value someone else wrote since becomes its own.
  template <class T>
  struct Faded {
    WeakRef<T> part;
    float own = 1, written = 1;
  };
  std::vector<Faded<Image>> images_;
  std::vector<Faded<Text>> texts_;
  bool gathered_ = false;
  void gather();

  // The settings' part (FightButtons_Settings.cpp): each placed control as the scene built it,
  // with every part inside it, so it can be scaled as a whole.
  struct Part {
    WeakRef<GameObject> object;
    Rect rect{};
    float textSize = 0, corner = 0;
  };
  struct Placed {
    WeakRef<GameObject> object;
    Rect stock{};
    std::vector<Part> parts;
  };
  std::vector<Placed> placed_;
  Part formLabel_;
  int applied_ = -1;
  void applySettings();
};

}  // namespace sky
