#include "engine/render/Figure.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace sky {

namespace {

// How long a held stance's breath lasts.
constexpr double kBreathSeconds = 1.2;

FigurePose lerpPose(const FigurePose& a, const FigurePose& b, float t) {
  auto l = [t](float x, float y) { return x + (y - x) * t; };
  return {l(a.lean, b.lean),     l(a.bob, b.bob),
          l(a.head, b.head),     l(a.shoulderF, b.shoulderF),
          l(a.elbowF, b.elbowF), l(a.shoulderB, b.shoulderB),
          l(a.elbowB, b.elbowB), l(a.hipF, b.hipF),
          l(a.kneeF, b.kneeF),   l(a.hipB, b.hipB),
          l(a.kneeB, b.kneeB),   l(a.roll, b.roll),
          l(a.aura, b.aura)};
}

// Filled once at start and then only read; the lock keeps a late registration from racing a
// draw.
struct PoseBook {
  std::mutex lock;
  std::map<std::string, PoseClip, std::less<>> clips;
  std::shared_ptr<const FigurePainter> painter;
};

PoseBook& poseBook() {
  static PoseBook book;
  return book;
}

// Registered clips are never removed, so the pointer stays good.
const PoseClip* findPose(std::string_view name) {
  PoseBook& b = poseBook();
  std::lock_guard<std::mutex> hold(b.lock);
  auto it = b.clips.find(name);
  return it == b.clips.end() || it->second.keys.empty() ? nullptr : &it->second;
}

float smooth(float t) {
  return t * t * (3 - 2 * t);
}

}  // namespace

void registerPose(std::string name, PoseClip clip) {
  PoseBook& b = poseBook();
  std::lock_guard<std::mutex> hold(b.lock);
  b.clips.insert_or_assign(std::move(name), std::move(clip));
}

bool isKnownPose(std::string_view pose) {
  return findPose(pose) != nullptr;
}

FigurePose figurePose(std::string_view name, float t, double seconds) {
  const PoseClip* e = findPose(name);
  if (!e) e = findPose("idle");
  if (!e) return {};
  const auto& keys = e->keys;
  t = e->loops ? t - std::floor(t) : clampf(t, 0, 1);
  FigurePose out = keys.front().pose;
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    if (t >= keys[i].t && t <= keys[i + 1].t) {
      const float span = keys[i + 1].t - keys[i].t;
      out = lerpPose(keys[i].pose, keys[i + 1].pose, span > 0 ? smooth((t - keys[i].t) / span) : 0);
      break;
    }
  }
  if (e->pulse == PosePulse::Aura)
    out.aura *= 1 + 0.12f * static_cast<float>(std::sin(seconds * 14.0));
  if (e->pulse == PosePulse::Sway) {
    // The breath's phase to a degree, and a breath a whole number of pose steps long: a held
    // stance's figures come round again and are drawn from those kept.
    const double turns = seconds / kBreathSeconds;
    const double phase = std::round((turns - std::floor(turns)) * 360) / 360;
    out.bob += 0.004f * static_cast<float>(std::sin(phase * 2 * kPi));
  }
  return out;
}

void registerFigurePainter(FigurePainter painter) {
  auto made = std::make_shared<const FigurePainter>(std::move(painter));
  PoseBook& b = poseBook();
  std::lock_guard<std::mutex> hold(b.lock);
  b.painter = std::move(made);
}

std::shared_ptr<const FigurePainter> figurePainter() {
  PoseBook& b = poseBook();
  std::lock_guard<std::mutex> hold(b.lock);
  return b.painter;
}

}  // namespace sky
