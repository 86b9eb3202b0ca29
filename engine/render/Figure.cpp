#include "engine/render/Figure.hpp"

#include <algorithm>
#include <array>
#include <cmath>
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

struct Key {
  float t;
  FigurePose pose;
};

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

//                       lean  bob     head  shF   elF   shB   elB   hipF kneeF hipB kneeB roll aura
constexpr FigurePose kStance{4, 0, 0, 35, 95, 25, 105, 14, 16, -12, 10, 0, 1};
constexpr FigurePose kBreathIn{4, -0.008f, 0, 38, 98, 28, 108, 14, 16, -12, 10, 0, 1};

const std::vector<Key> kIdle = {{0, kStance}, {0.5f, kBreathIn}, {1, kStance}};
const std::vector<Key> kRun = {
    {0.f, {16, 0, 0, -35, 80, 45, 90, 40, 20, -30, 50, 0, 1}},
    {0.25f, {16, 0.02f, 0, 5, 85, 5, 90, 5, 70, -5, 10, 0, 1}},
    {0.5f, {16, 0, 0, 45, 90, -35, 80, -30, 50, 40, 20, 0, 1}},
    {0.75f, {16, 0.02f, 0, 5, 85, 5, 90, -5, 10, 5, 70, 0, 1}},
    {1.f, {16, 0, 0, -35, 80, 45, 90, 40, 20, -30, 50, 0, 1}},
};
const std::vector<Key> kAttack = {
    {0.f, kStance},
    {0.22f, {0, 0, 0, -20, 130, 40, 100, 20, 14, -18, 8, 0, 1}},
    {0.45f, {14, 0, 4, 90, 0, 10, 120, 28, 12, -26, 6, 0, 1}},
    {0.65f, {14, 0, 4, 88, 4, 10, 120, 28, 12, -26, 6, 0, 1}},
    {1.f, kStance},
};
const std::vector<Key> kGuard = {{0, {-4, -0.02f, -6, 72, 128, 62, 132, 20, 30, -18, 26, 0, 1}}};
const std::vector<Key> kHurt = {
    {0.f, {-20, 0, -22, -40, 30, -60, 20, 18, 22, -10, 10, 0, 1}},
    {1.f, {-8, 0, -8, 10, 60, 0, 70, 14, 18, -12, 10, 0, 1}},
};
const std::vector<Key> kDown = {
    {0.f, {-10, 0, -15, -50, 20, -70, 20, 20, 10, -5, 5, 30, 1}},
    {0.35f, {-5, 0, -10, -90, 10, -100, 10, 10, 5, 0, 5, 88, 1}},
    {1.f, {-5, 0, -5, -95, 5, -105, 5, 8, 5, 0, 5, 90, 1}},
};
const std::vector<Key> kCharge = {{0, {2, -0.025f, 0, 18, 8, 14, 10, 22, 30, -22, 28, 0, 1.1f}}};
const std::vector<Key> kDash = {{0, {38, 0, 10, -55, 25, -65, 20, 35, 75, -45, 35, 0, 1}}};
const std::vector<Key> kCast = {{0, {8, 0, 2, 88, 4, 82, 10, 24, 16, -22, 8, 0, 1}}};
// The fight's extra moves: a rising punch, a high kick, both hands pushing a beam, arms thrown
// wide as the power bursts out, and lying still.
const std::vector<Key> kUppercut = {
    {0.f, kStance},
    {0.25f, {-4, -0.03f, 0, 30, 140, 30, 110, 22, 40, -20, 30, 0, 1}},
    {0.5f, {10, 0.02f, -10, 160, 20, 10, 110, 20, 10, -14, 6, 0, 1}},
    {0.7f, {10, 0.02f, -10, 158, 24, 10, 110, 20, 10, -14, 6, 0, 1}},
    {1.f, kStance},
};
const std::vector<Key> kKick = {
    {0.f, kStance},
    {0.25f, {-10, 0, 0, 20, 100, 40, 110, 70, 110, -10, 8, 0, 1}},
    {0.45f, {-22, 0, 6, 10, 90, 60, 100, 100, 5, -6, 6, 0, 1}},
    {0.7f, {-20, 0, 6, 10, 90, 60, 100, 96, 10, -6, 6, 0, 1}},
    {1.f, kStance},
};
const std::vector<Key> kBeam = {
    {0.f, {0, 0, 0, 20, 120, 30, 120, 20, 20, -20, 20, 0, 1}},
    {0.25f, {12, -0.01f, 4, 92, 2, 86, 6, 30, 18, -28, 10, 0, 1.1f}},
    {1.f, {12, -0.01f, 4, 92, 2, 86, 6, 30, 18, -28, 10, 0, 1.1f}},
};
const std::vector<Key> kTransform = {
    {0.f, {0, -0.03f, 10, 20, 100, 20, 100, 24, 36, -24, 34, 0, 1}},
    {0.5f, {-6, 0, -14, 150, 10, 150, 10, 30, 10, -30, 10, 0, 1.4f}},
    {1.f, {-6, 0, -14, 150, 10, 150, 10, 30, 10, -30, 10, 0, 1.5f}},
};
const std::vector<Key> kDead = {{0, {-5, 0, -5, -95, 5, -105, 5, 8, 5, 0, 5, 90, 0.6f}}};

struct PoseEntry {
  std::string_view name;
  const std::vector<Key>* keys;
  bool loops;
};
const std::array<PoseEntry, 14> kPoses = {{
    {"idle", &kIdle, true},
    {"run", &kRun, true},
    {"attack", &kAttack, false},
    {"guard", &kGuard, false},
    {"hurt", &kHurt, false},
    {"down", &kDown, false},
    {"charge", &kCharge, true},
    {"dash", &kDash, false},
    {"cast", &kCast, false},
    {"uppercut", &kUppercut, false},
    {"kick", &kKick, false},
    {"beam", &kBeam, false},
    {"transform", &kTransform, false},
    {"dead", &kDead, false},
}};

const PoseEntry* findPose(std::string_view name) {
  for (const auto& e : kPoses)
    if (e.name == name) return &e;
  return nullptr;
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

bool isKnownPose(std::string_view pose) {
  return findPose(pose) != nullptr;
}

FigurePose figurePose(std::string_view name, float t, double seconds) {
  const PoseEntry* e = findPose(name);
  if (!e) e = &kPoses[0];
  const auto& keys = *e->keys;
  t = e->loops ? t - std::floor(t) : clampf(t, 0, 1);
  FigurePose out = keys.front().pose;
  for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
    if (t >= keys[i].t && t <= keys[i + 1].t) {
      const float span = keys[i + 1].t - keys[i].t;
      out = lerpPose(keys[i].pose, keys[i + 1].pose, span > 0 ? smooth((t - keys[i].t) / span) : 0);
      break;
    }
  }
  if (e->name == "charge" || e->name == "transform") out.aura *= 1 + 0.12f * static_cast<float>(std::sin(seconds * 14.0));
  if (e->name == "guard" || e->name == "cast" || e->name == "dash")
    out.bob += 0.004f * static_cast<float>(std::sin(seconds * 5.0));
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
