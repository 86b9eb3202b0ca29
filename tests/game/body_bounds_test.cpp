// The reach of a figure as the fight's rules measure it: the figure as the painter draws it.
#include <gtest/gtest.h>

#include "game/art/GameArt.hpp"
#include "game/fight/FightRules.hpp"
#include "game/fight/camera/BodyBounds.hpp"

namespace sky {
namespace {

// The reach the rules use is the figure as drawn: a body knocked down lies a whole height
// behind its feet and rests on the ground, a kick reaches past the upright rule of thumb.
TEST(BodyBounds, PoseReachIsTheDrawnFigure) {
  registerGameArt();
  const PoseReach standing = poseReach("idle", 0, 1, 0);
  EXPECT_LT(standing.back, -0.2f);
  EXPECT_GT(standing.top, 1.05f);
  const PoseReach lying = poseReach("dead", 0, 1.6f, 1);
  EXPECT_LT(lying.back, -1.1f) << "a body lying down reaches a height behind its feet";
  EXPECT_LT(lying.top, 0.6f);
  EXPECT_GT(lying.bottom, -0.12f) << "it lies on the ground, not through it";
  const PoseReach kick = poseReach("kick", 0.5f, 1, 0);
  EXPECT_GT(kick.front, fight::kFigureHalfWidthPerHeight + 0.1f);
  // A broader body reaches further, and the reach grows on past the bulks measured.
  EXPECT_GT(poseReach("idle", 0, 1.6f, 0).front, standing.front);
  EXPECT_GT(poseReach("idle", 0, 2.4f, 0).front, poseReach("idle", 0, 2, 0).front - 1e-4f);
}

}  // namespace
}  // namespace sky
