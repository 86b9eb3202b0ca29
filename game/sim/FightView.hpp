#pragma once
// What a player sees of a running fight, read from the scene's objects the way the screen shows
// them: where the two figures stand, the health and energy the bars and numbers show, which
// action buttons are lit (cooled down, paid for, bought), the boss's pose, and which result
// screen is up. The bot decides from this and nothing else, so it can play any fight a person
// can, and it never reaches into the fighters' working fields.

#include <array>
#include <string>

#include "engine/core/WeakRef.hpp"
#include "engine/math/Vec.hpp"

namespace sky {

class Animator;
class Button;
class Engine;
class GameObject;
class Image;
class Slider;
class Text;

namespace sim {

// The action buttons, in the order of the fight's controls.
enum class Action : std::size_t {
  Attack,
  Dash,
  Skill1,
  Skill2,
  Skill3,
  Guard,
  Charge,
  Transform,
  Combo
};
inline constexpr std::size_t kActionCount = 9;

struct FightSight {
  bool fightScene = false;  // a fight's HUD is in the scene at all
  bool controlsUp = false;  // the fight controls are shown (not paused, not over, no cinematic)
  bool opening = false;     // "READY" / "FIGHT!" still up
  bool decided = false;     // the K.O. band or a result screen is up
  bool won = false, lost = false;  // which result screen is up
  Vec3 me, boss;
  bool bossSeen = false;
  int myHealth = 0, myHealthMax = 0;      // "680 / 700"
  int bossHealth = 0, bossHealthMax = 0;  // the boss's bar numbers
  int energy = 0;                         // "150%"
  std::string bossPose;                   // the boss figure's animation state
  // Per action: its button can be pressed now (shown, interactable, its ring full, no price
  // showing under it).
  std::array<bool, kActionCount> ready{};
};

class FightView {
 public:
  // Reads the screen of the engine's scene as it stands after the last frame. The buttons and
  // the boss's pose only when `everything` (a player glances at the bars all the time but
  // studies the buttons only when choosing what to do).
  FightSight look(Engine& engine, bool everything = true);

 private:
  void find(Engine& engine);

  struct ButtonParts {
    WeakRef<Button> button;
    WeakRef<Image> ring;
    WeakRef<Text> cost;
  };
  WeakRef<GameObject> player_, boss_, controls_, koBand_, winScreen_, lossScreen_, banner_;
  WeakRef<Text> myHealthText_, bossHealthText_, energyText_;
  WeakRef<Animator> bossAnim_;
  std::array<ButtonParts, kActionCount> buttons_{};
};

// "680 / 700" as the two numbers; false when the text is not of that shape.
bool parseBarNumbers(const std::string& text, int& value, int& max);

}  // namespace sim
}  // namespace sky
