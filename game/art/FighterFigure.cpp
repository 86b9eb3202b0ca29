#include "game/art/FighterFigure.hpp"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/render/DrawList.hpp"
#include "engine/render/Look.hpp"
#include "engine/render/Pictures.hpp"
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
// How deep a body lying on its back reaches behind its spine: the head and hair, whatever the
// bulk.
constexpr float kLyingDepth = 0.22f;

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

FigureStyle styleOf(const FigureLook& look) {
  FigureStyle style;
  style.height = look.height;
  style.bulk = look.params[0];
  style.hair = static_cast<int>(look.params[1]);
  style.outfit = look.primary;
  style.skin = look.secondary;
  style.hairColor = look.accent;
  style.flash = look.flash;
  return style;
}

// The aura: a soft glow of the accent colour around the body, its size throbbing with the pose.
void drawAura(DrawList& out, const Look& look, Vec2 feet, float heightPx, float size) {
  const float aura = look.param(figure::kAura, 0);
  if (aura <= 0) return;
  PictureSpec glow;
  glow.kind = PictureSpec::Kind::Glow;
  glow.width = glow.height = 128;
  glow.colors[0] = look.accent;
  const float gw = heightPx * 0.95f * size, gh = heightPx * 1.35f * size;
  const Vec2 c{feet.x, feet.y - heightPx * 0.5f};
  out.picture(glow, {c.x - gw / 2, c.y - gh / 2, gw, gh}, Blend::Add,
              Color{1, 1, 1, clampf(aura, 0, 1)});
}

}  // namespace

void paintFigure(Painter& p, const FigureStyle& st, const FigurePose& pose, Vec2 feet, float ppu,
                 bool facingLeft, float radians) {
  const float H = st.height;
  const float b = std::max(0.3f, st.bulk);
  const float flip = facingLeft ? -1.f : 1.f;
  // Figure space: units of height, feet at the origin, y up, x the way it faces. A body tipped
  // backwards turns about its heels and comes to rest on its back, on the ground it stood on:
  // lifted by as much of it as the turn would put under the ground line.
  const Affine keep = p.transform();
  const float rest = kLyingDepth * std::sin(std::fabs(pose.roll) * kDegToRad);
  const Affine toPx = keep * Affine::translate(feet) * Affine::rotation(-radians) *
                      Affine::scaling(ppu * H * flip, -ppu * H) * Affine::translate({0, rest}) *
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

void registerFighterFigure() {
  FigurePainter painter;
  // The body reads these in this order (styleOf).
  painter.bodyParams = {{figure::kBulk, 1.f}, {figure::kHair, 0.f}};
  painter.otherParams = {figure::kAura};
  painter.paint = [](Painter& p, const FigureLook& look, const FigurePose& pose, Vec2 feet,
                     float ppu, bool facingLeft, float radians) {
    paintFigure(p, styleOf(look), pose, feet, ppu, facingLeft, radians);
  };
  painter.behind = drawAura;
  registerFigurePainter(std::move(painter));
}

}  // namespace sky
