#include "game/fight/camera/BodyBounds.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/Figure.hpp"
#include "engine/render/Geometry.hpp"
#include "engine/render/Look.hpp"
#include "game/art/FighterFigure.hpp"
#include "game/fight/FightRules.hpp"

namespace sky {

namespace {

// Around the measured outline, a little air for the outlines' soft rims.
constexpr float kAir = 0.015f;
// Figures are drawn in steps of this many per second of their clip (the renderer's pose steps).
constexpr float kPoseStepsPerSecond = 30;
// The figure is measured this many pixels tall, without the soft rim the screen's figures get
// (a pixel of theirs, which the air covers): fine enough for a hundredth of its height.
constexpr float kMeasurePx = 100;

PoseReach measure(std::string_view pose, float t, float bulk, int hair) {
  FigureStyle style;
  style.height = 1;
  style.bulk = bulk;
  style.hair = hair;
  Mesh mesh;
  Painter painter(mesh);
  painter.setFeather(0);
  paintFigure(painter, style, figurePose(pose, t, 0.0), {0, 0}, kMeasurePx, false, 0);
  PoseReach r;
  for (const Vertex& v : mesh.vertices) {
    r.back = std::min(r.back, v.x / kMeasurePx);
    r.front = std::max(r.front, v.x / kMeasurePx);
    r.bottom = std::min(r.bottom, -v.y / kMeasurePx);
    r.top = std::max(r.top, -v.y / kMeasurePx);
  }
  return r;
}

}  // namespace

// Each pose step of each build is measured the first time a figure is drawn in it: a fight meets
// a few hundred (of at most 14 poses x 30 steps a second, for its two builds).
PoseReach poseReach(std::string_view pose, float t, float bulk, int hair) {
  static std::mutex lock;
  static std::map<std::tuple<std::string, float, float, int>, PoseReach, std::less<>> steps;
  t = std::clamp(t, 0.f, 1.f);
  hair = std::clamp(hair, 0, 3);
  const std::lock_guard<std::mutex> hold(lock);
  auto key = std::make_tuple(std::string(pose), t, bulk, hair);
  auto found = steps.find(key);
  if (found == steps.end()) {
    const PoseReach r = measure(pose, t, bulk, hair);
    found = steps
                .emplace(std::move(key),
                         PoseReach{r.back - kAir, r.front + kAir, r.bottom - kAir, r.top + kAir})
                .first;
  }
  return found->second;
}

FigureBox figureBox(const GameObject& fighter) {
  const Look* look = fighter.get<Look>();
  const Vec3 at = fighter.position();
  const Vec3 scale = fighter.lossyScale();
  const bool figure = look && look->kind == "figure";
  const float h =
      (figure ? look->param("height", 2.2f) : fight::kTallestFigure) * std::fabs(scale.y);
  PoseReach reach{-fight::kFigureHalfWidthPerHeight, fight::kFigureHalfWidthPerHeight,
                  -fight::kFigureBelowPerHeight, fight::kFigureAbovePerHeight};
  if (figure) {
    // The pose the renderer draws: the animator's state, at the start of its pose step.
    std::string_view pose = "idle";
    float t = 0;
    if (const auto* anim = fighter.get<Animator>();
        anim && anim->state() && !anim->state()->pose.empty()) {
      pose = anim->state()->pose;
      const float steps = std::max(1.f, std::round(anim->state()->length * kPoseStepsPerSecond));
      t = std::floor(anim->normalizedTime() * steps + 1e-3f) / steps;
    }
    reach = poseReach(pose, t, look->param(figure::kBulk, 1),
                      static_cast<int>(look->param(figure::kHair, 0)));
  }
  // As the renderer turns it: facing -x when flipped (or mirrored), and a figure upside down is
  // drawn turned half round instead.
  bool facingLeft = (scale.x < 0) != (figure && look->param("mirror", 0) > 0);
  float turn = fighter.eulerZ() * kDegToRad;
  if (scale.y < 0) facingLeft = !facingLeft, turn += kPi;
  const float flip = facingLeft ? -1.f : 1.f;
  const float c = std::cos(turn), s = std::sin(turn);
  const float xs[] = {reach.back, reach.front}, ys[] = {reach.bottom, reach.top};
  FigureBox box{at.x, at.x, at.y, at.y};
  bool first = true;
  for (const float fx : xs)
    for (const float fy : ys) {
      const float x = fx * flip * h, y = fy * h;
      const float wx = at.x + x * c - y * s, wy = at.y + x * s + y * c;
      if (first) box = {wx, wx, wy, wy}, first = false;
      box.left = std::min(box.left, wx);
      box.right = std::max(box.right, wx);
      box.bottom = std::min(box.bottom, wy);
      box.top = std::max(box.top, wy);
    }
  return box;
}

}  // namespace sky

namespace sky {

float widestReach(const GameObject& body, std::string_view pose, float t) {
  const Look* look = body.get<Look>();
  if (!look || look->kind != "figure")
    return fight::kFigureHalfWidthPerHeight * fight::kTallestFigure;
  const PoseReach r = poseReach(pose, t, look->param(figure::kBulk, 1),
                                static_cast<int>(look->param(figure::kHair, 0)));
  const float h = look->param("height", 2.2f) * std::fabs(body.lossyScale().y);
  return std::max(-r.back, r.front) * h;
}

FigureBox groundSight() {
  using namespace fight;
  return {-kGroundViewHalfWidth + kShakeRoom, kGroundViewHalfWidth - kShakeRoom,
          -kGroundHalfHeight * (1 - 2 * kControlsBandShare) + kShakeRoom,
          kGroundHalfHeight * (1 - 2 * kHudBandShare) - kShakeRoom};
}

Vec3 keptInSight(const GameObject& body, Vec3 at, const FigureBox& sight) {
  const Vec3 now = body.position();
  FigureBox box = figureBox(body);
  box = {box.left + at.x - now.x, box.right + at.x - now.x, box.bottom + at.y - now.y,
         box.top + at.y - now.y};
  if (box.right > sight.right) at.x -= box.right - sight.right, box.left -= box.right - sight.right;
  if (box.left < sight.left) at.x += sight.left - box.left;
  if (box.top > sight.top) at.y -= box.top - sight.top, box.bottom -= box.top - sight.top;
  if (box.bottom < sight.bottom) at.y += sight.bottom - box.bottom;
  return at;
}

}  // namespace sky
