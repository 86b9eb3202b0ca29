#pragma once
// What the player's settings change in a fight's pictures, applied after everything else has
// drawn its frame: hit flashes and full-screen flashes toned down when asked, and the heavy-blow
// kick of the picture scaled with the screen shake. Presentation only: no fight state is
// touched and no random number drawn, so a fight plays out the same under any settings.

#include "engine/core/Script.hpp"
#include "engine/core/WeakRef.hpp"

namespace sky {

class DamagePopups;
class GameController;
class GameObject;
class Look;

class FightSettings : public Script {
  SKY_SCRIPT(FightSettings)

 public:
  // With reduced flashes: how white a struck figure may turn, and how bright a full-screen or
  // burst flash may be.
  static constexpr float kFigureFlash = 0.3f;
  static constexpr float kScreenFlash = 0.25f;

  void start() override;
  void lateUpdate() override;

 private:
  WeakRef<GameObject> player_, match_, impact_, whiteOut_, burst_;
  WeakRef<DamagePopups> popups_;
};

}  // namespace sky
