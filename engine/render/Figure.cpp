#include "engine/render/Figure.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "engine/render/SpriteKit.hpp"

namespace sky {

namespace {

// Body proportions as fractions of the height.
constexpr float kHipHeight = 0.47f;
constexpr float kTorso = 0.29f;
constexpr float kNeck = 0.07f;
constexpr float kHeadRadius = 0.095f;
constexpr float kUpperArm = 0.155f, kForearm = 0.145f;
constexpr float kThigh = 0.235f, kShin = 0.225f;
constexpr float kOutline = 0.012f;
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

// Direction of a limb at `deg` from hanging down, towards +x when positive (y up).
Vec2 limb(float deg) {
  const float r = deg * kDegToRad;
  return {std::sin(r), -std::cos(r)};
}
Vec2 up(float deg) {
  const float r = deg * kDegToRad;
  return {std::sin(r), std::cos(r)};
}

Paint shade(Color c, float y0, float y1) {
  return Paint::vertical(lighten(c, 0.14f), y0, darken(c, 0.82f), y1);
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

void paintFigure(Painter& p, const FigureStyle& st, const FigurePose& pose, Vec2 feet, float ppu,
                 bool facingLeft, float radians) {
  const float H = st.height;
  const float b = std::max(0.3f, st.bulk);
  const float flip = facingLeft ? -1.f : 1.f;
  // Figure space: units of height, feet at the origin, y up, x the way it faces.
  const Affine keep = p.transform();
  const Affine toPx = keep * Affine::translate(feet) * Affine::rotation(-radians) *
                      Affine::scaling(ppu * H * flip, -ppu * H) *
                      Affine::rotation(pose.roll * kDegToRad * 1.f);
  p.setTransform(toPx);
  p.setFilter({1, 1, 1, 1}, st.flash);

  const Color ink = kit::kInk;
  const float ow = kOutline * std::max(1.f, b * 0.9f);
  const Color pants = darken(st.outfit, 0.78f);
  const Color boots = mixColor(st.outfit, ink, 0.65f);
  const Color belt = mixColor(st.outfit, ink, 0.5f);

  // Legs first, to find where the feet are; the lower foot stands on the ground.
  struct Leg {
    Vec2 hip, knee, ankle, toe;
  };
  auto legAt = [&](Vec2 hip, float hipDeg, float kneeDeg) {
    Leg l;
    l.hip = hip;
    l.knee = hip + limb(hipDeg) * kThigh;
    l.ankle = l.knee + limb(hipDeg - kneeDeg) * kShin;
    l.toe = l.ankle + limb(hipDeg - kneeDeg + 90) * 0.055f;
    return l;
  };
  Vec2 hip{0, kHipHeight};
  Leg front = legAt(hip + Vec2{0.03f * b, 0}, pose.hipF, pose.kneeF);
  Leg back = legAt(hip + Vec2{-0.03f * b, 0}, pose.hipB, pose.kneeB);
  const float lowest = std::min({front.ankle.y, back.ankle.y, front.toe.y, back.toe.y}) - 0.03f * b;
  const Vec2 lift{0, -lowest};
  for (Leg* l : {&front, &back}) {
    l->hip = l->hip + lift;
    l->knee = l->knee + lift;
    l->ankle = l->ankle + lift;
    l->toe = l->toe + lift;
  }
  hip = hip + lift + Vec2{0, pose.bob};

  const Vec2 shoulder = hip + up(pose.lean) * kTorso;
  const Vec2 neckTop = shoulder + up(pose.lean + pose.head * 0.5f) * kNeck;
  const Vec2 headC = neckTop + up(pose.lean + pose.head) * (kHeadRadius * 0.8f);

  auto drawLeg = [&](const Leg& l, float dim) {
    const Color pc = darken(pants, dim), bc = darken(boots, dim);
    p.capsule(l.knee, l.ankle, 0.046f * b, shade(pc, l.knee.y, l.ankle.y), ink, ow);
    p.capsule(l.hip, l.knee, 0.056f * b, shade(pc, l.hip.y + 0.04f, l.knee.y), ink, ow);
    p.capsule(l.ankle, l.toe, 0.042f * b, shade(bc, l.ankle.y + 0.03f, l.toe.y - 0.03f), ink, ow);
  };
  auto drawArm = [&](Vec2 from, float shoulderDeg, float elbowDeg, float dim) {
    const float a1 = pose.lean + shoulderDeg;
    const Vec2 elbow = from + limb(a1) * kUpperArm;
    const Vec2 hand = elbow + limb(a1 + elbowDeg) * kForearm;
    const Color sk = darken(st.skin, dim);
    p.capsule(from, elbow, 0.041f * b, shade(sk, from.y + 0.03f, elbow.y - 0.03f), ink, ow);
    p.capsule(elbow, hand, 0.037f * b, shade(sk, elbow.y + 0.03f, hand.y - 0.03f), ink, ow);
    // A wrist band in the outfit colour, then the fist.
    const Vec2 wrist = elbow + (hand - elbow) * 0.72f;
    p.capsule(wrist, elbow + (hand - elbow) * 0.86f, 0.041f * b,
              Paint::solid(darken(st.outfit, dim)), ink, ow * 0.8f);
    p.circle(hand, 0.048f * b, shade(sk, hand.y + 0.048f, hand.y - 0.048f), ink, ow);
  };

  // Back arm and back leg sit behind the body and a little darker.
  drawArm(shoulder + up(pose.lean + 90) * (-0.045f * b), pose.shoulderB, pose.elbowB, 0.72f);
  drawLeg(back, 0.75f);

  // Torso: a tapered trunk in torso space (u up the spine, v forward).
  const Vec2 uDir = up(pose.lean), vDir = up(pose.lean + 90);
  auto T = [&](float v, float u) { return hip + vDir * (v * b) + uDir * u; };
  const std::vector<Vec2> trunk{
      T(-0.085f, -0.02f),        T(0.085f, -0.02f),           T(0.095f, 0.1f), T(0.125f, 0.22f),
      T(0.11f, kTorso + 0.015f), T(-0.115f, kTorso + 0.015f), T(-0.11f, 0.2f)};
  p.shape(trunk, shade(st.outfit, shoulder.y + 0.02f, hip.y), ink, ow);
  // Collar opening and belt.
  p.fill(std::vector<Vec2>{T(0.0f, kTorso + 0.008f), T(0.09f, kTorso + 0.008f),
                           T(0.035f, kTorso - 0.09f)},
         Paint::solid(st.skin));
  p.shape(std::vector<Vec2>{T(-0.09f, 0.0f), T(0.09f, 0.0f), T(0.092f, 0.05f), T(-0.094f, 0.05f)},
          Paint::solid(belt), ink, ow * 0.7f);

  drawLeg(front, 1);

  // Head and hair, turned with the head.
  p.capsule(shoulder + uDir * 0.01f, neckTop, 0.04f * b, Paint::solid(darken(st.skin, 0.9f)), ink,
            ow);
  const Affine headXf =
      Affine::translate(headC) * Affine::rotation(-(pose.lean + pose.head) * kDegToRad);
  auto hx = [&](std::vector<Vec2> pts) { return kit::transformed(std::move(pts), headXf); };
  const float r = kHeadRadius;
  const Color hc = st.hairColor;
  const Paint hairPaint =
      Paint::vertical(lighten(hc, 0.25f), headC.y + r * 2.2f, darken(hc, 0.8f), headC.y - r);
  if (st.hair == 2) {  // the long mane hangs behind the head
    p.shape(hx({{-0.2f * r, r * 0.9f},
                {-1.2f * r, r * 0.2f},
                {-1.6f * r, -1.6f * r},
                {-1.1f * r, -2.2f * r},
                {-0.6f * r, -1.2f * r},
                {0.2f * r, 0}}),
            hairPaint, ink, ow);
  }
  p.circle(
      headC, r,
      Paint::radial(lighten(st.skin, 0.18f), headC + Vec2{0.3f * r, 0.35f * r}, r * 1.5f, st.skin),
      ink, ow);
  // The eye and brow look the way the figure faces.
  p.shape(hx({{0.42f * r, 0.05f * r},
              {0.72f * r, 0.08f * r},
              {0.7f * r, -0.22f * r},
              {0.45f * r, -0.2f * r}}),
          Paint::solid(Color::rgb(250, 250, 255)), ink, ow * 0.6f);
  p.fill(hx({{0.58f * r, 0.02f * r},
             {0.7f * r, 0.03f * r},
             {0.69f * r, -0.18f * r},
             {0.58f * r, -0.17f * r}}),
         Paint::solid(ink));
  p.fill(hx({{0.3f * r, 0.22f * r},
             {0.82f * r, 0.16f * r},
             {0.8f * r, 0.26f * r},
             {0.32f * r, 0.34f * r}}),
         Paint::solid(ink));

  std::vector<Vec2> hair;
  switch (st.hair) {
    case 1:  // tall spikes swept up
      hair = {{-0.95f * r, -0.1f * r}, {-1.9f * r, 0.6f * r}, {-1.0f * r, 0.8f * r},
              {-1.7f * r, 1.9f * r},   {-0.5f * r, 1.3f * r}, {-0.4f * r, 2.6f * r},
              {0.2f * r, 1.35f * r},   {0.9f * r, 2.2f * r},  {0.75f * r, 0.95f * r},
              {1.1f * r, 0.7f * r},    {0.8f * r, 0.45f * r}, {0.1f * r, 0.7f * r},
              {-0.6f * r, 0.3f * r}};
      break;
    case 2:  // the mane's crown
      hair = {{-1.05f * r, -0.2f * r}, {-1.1f * r, 0.6f * r},  {-0.4f * r, 1.15f * r},
              {0.5f * r, 1.1f * r},    {1.05f * r, 0.55f * r}, {0.8f * r, 0.4f * r},
              {0.2f * r, 0.6f * r},    {-0.6f * r, 0.25f * r}};
      break;
    case 3:  // a crest
      hair = {{-0.9f * r, 0.2f * r}, {-1.5f * r, 0.9f * r}, {-0.4f * r, 1.3f * r},
              {0.3f * r, 1.7f * r},  {0.5f * r, 1.05f * r}, {0.2f * r, 0.85f * r},
              {-0.5f * r, 0.6f * r}};
      break;
    default:  // short spikes
      hair = {{-1.0f * r, -0.2f * r}, {-1.6f * r, 0.3f * r},   {-1.0f * r, 0.6f * r},
              {-1.35f * r, 1.2f * r}, {-0.45f * r, 1.05f * r}, {-0.2f * r, 1.6f * r},
              {0.3f * r, 1.05f * r},  {0.85f * r, 1.3f * r},   {0.85f * r, 0.75f * r},
              {1.05f * r, 0.45f * r}, {0.4f * r, 0.55f * r},   {-0.5f * r, 0.3f * r}};
      break;
  }
  p.shape(hx(hair), hairPaint, ink, ow);

  drawArm(shoulder + vDir * (0.04f * b), pose.shoulderF, pose.elbowF, 1);

  p.setFilter({1, 1, 1, 1});
  p.setTransform(keep);
}

}  // namespace sky
