#pragma once
// The fighter's tuning numbers, shared by the files PlayerController is spread over. Only those
// files include this header.

#include "game/fight/FightRules.hpp"
#include "game/fight/player/FighterStats.hpp"

namespace sky::fighter {

// Energy gained per frame of charging (the fighter's rules, FighterStats.hpp).
using fight::chargeRate;

// The ground dash runs at five times the walking speed.
constexpr float kDashSpeedFactor = 5;
// A knock-down throws the fighter along the ground; a fly-arena knock-back sends it flying.
constexpr float kThrowSpeed = 15;
constexpr float kKnockBackSpeed = 25;
// A fighter killed in the sky sinks to the bottom of the arena before the loss is shown.
constexpr float kSinkSpeed = 10;
using fight::kFlyFloor;

// Where the fighter may stand, by arena. The ground's sides are the arena's own; in the sky the
// fighter keeps a little inside the walls (the floor is where a fallen fighter comes to rest).
struct Bounds {
  float minX, maxX, minY, maxY;
};
// The fighter's drawn height, as the fight dresses it.
constexpr float kFigureHeight = 2.6f;
// On the ground it may rise and sink freely, but only inside the picture (FightRules).
constexpr Bounds kGroundBounds{-fight::kGroundHalfWidth, fight::kGroundHalfWidth,
                               fight::kGroundFeetFloor, fight::groundFeetCeiling(kFigureHeight)};
// The fighter's own side limit in the sky, 0.35 inside the side walls (fight::kFlyEdgeX).
constexpr float kFlySideLimit = 15.5f;
constexpr Bounds kFlyBounds{-kFlySideLimit, kFlySideLimit, fight::kFlyFloor, fight::kFlyCeiling};

// The fighter's shots fly at the speed of every shot in the fight.
using fight::kShotSpeed;

// Energy prices of the actions.
constexpr int kDashCost = 10;
constexpr int kSkillCost[3] = {50, 100, 150};
constexpr int kGuardMinimum = 10;  // a guard needs more than 9 energy to go up
constexpr int kHitEnergy = 5;

}  // namespace sky::fighter
