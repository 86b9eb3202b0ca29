#pragma once
// What the special combo's cinematics look like. The cinematic object's clips only say when
// things happen (Combo_Scenes_Controll); this script draws each cinematic full-screen from its
// clip and the time into it: a night sky and a rising moon blown apart, a beam across the
// screen, a blast of energy, the ground breaking under a dive, and an energy sphere hurled down.
// Also the glow of the special-combo button while the combo is ready (Combo_Aura), and the
// builder that puts the combo's scene objects into a fight scene.

#include <array>

#include "engine/core/Script.hpp"
#include "engine/math/Vec.hpp"

namespace sky {

class Animator;
class Look;
class PlayerController;

class Combo_Scene_Art : public Script {
  SKY_SCRIPT(Combo_Scene_Art)

 public:
  static constexpr int kBlasts = 3;
  static constexpr int kShards = 10;
  static constexpr int kCracks = 6;

  // Builds the drawn parts below `root` (the cinematic object) and returns its art script.
  static Combo_Scene_Art& build(Engine& engine, GameObject& root);

  void lateUpdate() override;

 private:
  struct Parts {
    GameObject *sky = nullptr, *ground = nullptr, *moonGlow = nullptr, *moon = nullptr;
    GameObject *hero = nullptr, *foe = nullptr, *beamGlow = nullptr, *beamCore = nullptr;
    GameObject *ball = nullptr, *ballGlow = nullptr, *streak = nullptr, *flash = nullptr;
    std::array<GameObject*, kBlasts> blast{};
    std::array<GameObject*, kShards> shards{};
    std::array<GameObject*, kCracks> cracks{};
  };
  void hideAll();
  void dressFigures();
  void moon(float t);
  void beam(float t);
  void boom(float t);
  void earthBreak(float t);
  void sphere(float t);
  void opening(float t);
  void whiteOut(float t, float from, float peak, float to);
  void figure(GameObject* o, Vec2 at, const char* pose, bool facesRight, float height);

  Parts parts_;
  Animator* clips_ = nullptr;
  int lastState_ = -1;
  bool handedBack_ = false;
};

// The special-combo button's glow: dim while the combo cools down ("Idle"), pulsing gold once
// it is ready ("Level_2").
class Combo_Aura : public Script {
  SKY_SCRIPT(Combo_Aura)

 public:
  void lateUpdate() override;
};

// Puts the special combo's objects into a fight scene and wires them to the fighter: the black
// backdrop behind the cinematic steps (riding with the camera), the cinematic object, the
// effect offsets of the combo's flashes, the button's aura and the choice of the sky route's
// beam ending.
void buildComboStage(Engine& engine, PlayerController& fighter, GameObject& camera,
                     GameObject* comboButton);

}  // namespace sky
