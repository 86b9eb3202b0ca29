#pragma once
// The numbers on the fight's bars: health as "680 / 700" on both health bars, and the energy
// bars beside the energy texts. It only reads the fighters and writes the interface, late in the
// frame, after every blow of the frame has landed.

#include <optional>

#include "engine/core/Script.hpp"
#include "engine/core/WeakRef.hpp"
#include "game/art/Sprites.hpp"
#include "game/fight/match/FightTemplates.hpp"

namespace sky {

class GameController;
class PlayerController;
class Image;
class Look;
class Slider;
class Text;

class HudReadout : public Script {
  SKY_SCRIPT(HudReadout)

 public:
  WeakRef<PlayerController> player;
  WeakRef<GameController> match;  // its boss changes along a challenge line-up
  WeakRef<Text> playerHealth, bossHealth;
  WeakRef<Slider> playerEnergy, bossEnergy;
  // The portraits follow the figures: the fighter's form, each boss of a line-up.
  WeakRef<Image> playerPortrait, bossPortrait;
  WeakRef<Text> bossTitle;  // "LV 3 BOSS"

  void lateUpdate() override;

 private:
  // The looks last shown: a portrait is named (and drawn) only when its figure changes.
  std::optional<PortraitLook> playerShown_, bossShown_;
  std::optional<BossLook> challengerShown_;
};

}  // namespace sky
