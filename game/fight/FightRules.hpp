#pragma once
// The fight's fixed rules of place, written once: which arena a fight is in, where the ground
// is, how far the fighters may go, the walls' tags and the point where objects out of play wait.

#include <string_view>

#include "engine/math/Vec.hpp"
#include "game/core/CrossScene.hpp"

namespace sky::fight {

// The arena of the fight about to be built or running in `engine`. Kept as its stored number in
// the game's cross-scene `number_Fly_Or_Nomar_Or_BossTown` (0 until a menu chooses one).
enum class Arena : int { None = 0, Fly = 1, Ground = 2 };

inline Arena arena(Engine& engine) {
  return static_cast<Arena>(crossScene(engine).number_Fly_Or_Nomar_Or_BossTown);
}
inline void setArena(Engine& engine, Arena a) {
  crossScene(engine).number_Fly_Or_Nomar_Or_BossTown = static_cast<int>(a);
}
inline bool inFlyArena(Engine& engine) {
  return arena(engine) == Arena::Fly;
}
inline bool inGroundArena(Engine& engine) {
  return arena(engine) == Arena::Ground;
}

// Objects out of play (pooled shots, a boss between line-up turns) wait here, far off screen.
constexpr Vec3 kParking{100, 100, 0};

// The ground arena: the line the fighters stand on and how far they may walk to either side.
constexpr float kGroundY = -2.5f;
constexpr float kGroundHalfWidth = 11.2f;

// How much of the picture an upright fighter's figure fills, for its drawn height h (its feet
// are at its position): about 0.35 h to either side, 0.1 h below its feet and 1.1 h above them,
// hair and all. The tallest figure in a fight is the most menacing boss. A figure's reach in
// the pose it is drawn in (lying, kicking) is measured from the figure itself
// (game/fight/camera/BodyBounds.hpp); these are the rule of thumb for the arena's sizes.
constexpr float kFigureHalfWidthPerHeight = 0.35f;
constexpr float kFigureBelowPerHeight = 0.1f;
constexpr float kFigureAbovePerHeight = 1.1f;
constexpr float kTallestFigure = 5.2f;

// The share of the screen's height that the health panels cover at the top (their lower edge
// is 128 of the layout's 768 pixels): a fighter under them cannot be seen.
constexpr float kHudBandShare = 128.f / 768.f;
// The share along the bottom where the stick's ring and the lowest buttons are drawn (from the
// ring's top edge, 548 of the 768 pixels, down): a fighter is kept above it.
constexpr float kControlsBandShare = 220.f / 768.f;
// How far a shake may move the camera; a body kept this far inside the view stays in sight.
constexpr float kShakeRoom = 0.2f;

// The views' half-heights (the screen is 5:3). The ground view holds the walking range plus the
// widest body at either end: 26 units across. The fly arena is seen 19.2 units wide.
constexpr float kAspect = 5.f / 3.f;
constexpr float kGroundViewHalfWidth = 13.2f;
static_assert(kGroundViewHalfWidth >=
              kGroundHalfWidth + kFigureHalfWidthPerHeight * kTallestFigure);
constexpr float kGroundHalfHeight = 7.92f;  // kGroundViewHalfWidth / kAspect, written out
constexpr float kFlyHalfHeight = 5.76f;
// Half the fly arena's view across (19.2 units wide, kFlyHalfHeight times kAspect, written out
// so the number is exact): a boss in the fly arena stays this near the camera, so it is always
// in sight.
constexpr float kFlyHalfWidth = 9.6f;

// The ground camera stands still, so a fighter who rises or sinks freely is kept inside the
// picture: its feet no lower than the tallest body allows above the controls along the bottom,
// its head below the health panels.
constexpr float kGroundFeetFloor =
    -kGroundHalfHeight * (1 - 2 * kControlsBandShare) + kFigureBelowPerHeight * kTallestFigure;
static_assert(kGroundFeetFloor < kGroundY);
constexpr float groundFeetCeiling(float height) {
  return kGroundHalfHeight * (1 - 2 * kHudBandShare) - kFigureAbovePerHeight * height;
}
static_assert(groundFeetCeiling(kTallestFigure) > kGroundY);

// The fly camera's limits; the arena's edges are these plus half the view.
constexpr float kFlyCameraLimitX = 6.25f;
constexpr float kFlyCameraLimitY = 2.45f;
constexpr float kFlyEdgeX = kFlyCameraLimitX + kFlyHalfWidth;
constexpr float kFlyEdgeY = kFlyCameraLimitY + kFlyHalfHeight;

// The special combo in the fly arena stands both fighters on this line, and sets the camera
// here, when it begins and again when its cinematic gives the arena back.
constexpr float kFlyComboMarkY = -2.45f;
constexpr Vec3 kFlyComboCamera{0, -2, -15};

// How low and how high both fighters may go in the fly arena, a little inside the floor and
// ceiling walls (kFlyEdgeY): the floor is where a fighter killed in the sky comes to rest.
constexpr float kFlyFloor = -6.8f;
constexpr float kFlyCeiling = 7.6f;

// Every energy ball and skill shot, of either side, flies at this speed.
constexpr float kShotSpeed = 25;

// The fly arena's walls: the two sides, and the floor with the ceiling.
inline constexpr const char* kSideWallTag = "Wall_3";
inline constexpr const char* kFloorWallTag = "Wall_2";

// The walls around both arenas that stop shots that missed.
inline constexpr const char* kShotWallTag = "Wall";

// A knock-back flight that meets a fly-arena wall turns back from it: a side wall turns its x,
// the floor or the ceiling its y. False, and nothing turned, for anything that is no such wall.
inline bool bounceOffWall(std::string_view tag, float& x, float& y) {
  if (tag == kSideWallTag) {
    x = -x;
    return true;
  }
  if (tag == kFloorWallTag) {
    y = -y;
    return true;
  }
  return false;
}

}  // namespace sky::fight
