#include "engine/render/SceneRenderer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/core/DataCheck.hpp"
#include "engine/core/Engine.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Figure.hpp"
#include "engine/render/Look.hpp"
#include "engine/render/Pictures.hpp"
#include "engine/render/SpriteRegistry.hpp"
#include "engine/ui/UiSystem.hpp"

namespace sky {

namespace {

// Glows are soft, so their textures come in a few sizes and are stretched.
constexpr int kGlowSizes[] = {16, 32, 64, 128, 256, 512};
// Particles: the visible core of a glow dot is about half its texture.
constexpr float kParticleGlowScale = 2.2f;
// Drifting clouds of the "sky" look: how many, and their speed in pixels per second.
constexpr int kSkyClouds = 6;
// Figures move through their poses in steps of this many per second of the clip (every other
// logic frame): each step is one shape the software backend rasterises once and then copies.
constexpr float kPoseStepsPerSecond = 30;
// Figures kept (about 60 KB each once tessellated): a few poses' worth of steps for each
// fighter.
constexpr std::size_t kMaxFigureMeshes = 24;

// `t` (0..1 through a clip of `seconds`) at the start of its pose step.
float poseStep(float t, float seconds) {
  // A 2 second clip has 60 steps, so t = 0.51 gives floor(30.601) = 30 and returns 0.5. The small
  // nudge stops a t that rounding left just under a boundary from dropping back a step, and the
  // minimum of one step keeps a clip of zero length from dividing by zero.
  const float steps = std::max(1.f, std::round(seconds * kPoseStepsPerSecond));
  return std::floor(t * steps + 1e-3f) / steps;
}
constexpr float kCloudSpeed = 14.f;

// Steps of a fading picture's alpha rasterised as they are (its layers do not fade alike, so
// modulation alone would not show it the same).
constexpr float kFadeSteps = 16;

// Frames a picture's size or colour must hold still before it is made exactly as it is again.
constexpr int kStillFrames = 60;

// A size that moves is rasterised at the next of these steps (eight to a doubling) above it.
int sizeStep(float px) {
  const float step = std::exp2(std::ceil(std::log2(std::max(px, 1.f)) * 8 - 1e-3f) / 8);
  return std::max(1, static_cast<int>(std::ceil(step)));
}

// Picks the first size that is large enough, so 100 pixels uses the 128 texture. Anything above
// 512 gets the 512 one and is stretched up.
int glowSize(float px) {
  for (int s : kGlowSizes)
    if (s >= px) return s;
  return kGlowSizes[std::size(kGlowSizes) - 1];
}

// A picture side in whole pixels, never below 1, so a very thin shape still has a picture and
// placePicture can divide by its size.
int px(float v) {
  return std::max(1, static_cast<int>(std::lround(v)));
}

Rect centred(Vec2 c, float w, float h) {
  return {c.x - w / 2, c.y - h / 2, w, h};
}

// Beyond this many pixels from where a group's places are reckoned from, they are reckoned
// afresh (a float keeps a pixel's fraction well within this).
constexpr float kFarOffset = 4096;

// `r`, seen moved by `shift`, shows (or nearly) on the screen.
bool visible(Rect r, Vec2 shift = {}) {
  r.x += shift.x;
  r.y += shift.y;
  return r.x + r.w > -64 && r.y + r.h > -64 && r.x < kScreenWidth + 64 && r.y < kScreenHeight + 64;
}

// The search starts at the object itself, so a canvas on it wins over one on a parent. Without any
// canvas up the chain the order is 0.
int canvasOrder(const GameObject& o) {
  for (const GameObject* p = &o; p; p = p->parent())
    if (const auto* c = p->get<Canvas>()) return c->sortOrder;
  return 0;
}

// The look kinds and the parameters each one reads (see Look.hpp).
struct LookKind {
  std::string_view kind;
  // Sized for the longest list, the five of "figure"; a kind with a sixth parameter needs a larger
  // array here.
  std::array<std::string_view, 5> params;
};
// clang-format off
constexpr LookKind kLookKinds[] = {
    {"box",     {"radius"}},
    {"disc",    {}},
    {"glow",    {}},
    {"sky",     {}},
    {"picture", {}},
    {"figure",  {"height", "mirror"}},  // and the figure painter's own
};
// clang-format on

const LookKind* lookKind(std::string_view kind) {
  for (const auto& k : kLookKinds)
    if (k.kind == kind) return &k;
  return nullptr;
}

bool shown(const GameObject& o) {
  return !o.destroyed() && o.activeInHierarchy();
}

// A picture either copied as a texture (upright) or painted as triangles (turned).
void placePicture(DrawList& out, const PictureSpec& pic, Vec2 centre, float w, float h,
                  float degrees, Blend blend, Color modulate = {1, 1, 1, 1}) {
  // Turns below a hundredth of a degree count as upright, so rounding noise in an angle does not
  // push a picture onto the triangle path.
  if (std::fabs(degrees) < 0.01f) {
    out.picture(pic, centred(centre, w, h), blend, modulate);
    return;
  }
  const int first = out.beginMesh();
  Painter p(out.mesh);
  // Read from right to left: the picture's middle moves to the origin, its whole-pixel size is
  // scaled to the exact w by h, it is turned, and then it is moved to the centre. A width of 10.4
  // has a 10 pixel picture, so the scale is 1.04. The angle is negated because world y points up
  // and screen y points down.
  p.setTransform(
      Affine::translate(centre) * Affine::rotation(-degrees * kDegToRad) *
      Affine::scaling(w / static_cast<float>(pic.width), h / static_cast<float>(pic.height)) *
      Affine::translate({-static_cast<float>(pic.width) / 2, -static_cast<float>(pic.height) / 2}));
  paintPicture(pic, p);
  out.endMesh(first, blend);
}

// ---- cues that do not rest on colour: they read in grey, and to every kind of colour vision

// `poly` cut to the rectangle [x0, x1] x [y0, y1] (one edge at a time).
std::vector<Vec2> clipToBox(std::vector<Vec2> poly, float x0, float y0, float x1, float y1) {
  const auto cut = [&](auto inside, auto cross) {
    std::vector<Vec2> kept;
    for (std::size_t i = 0; i < poly.size(); ++i) {
      const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
      const bool ina = inside(a), inb = inside(b);
      if (ina) kept.push_back(a);
      if (ina != inb) kept.push_back(cross(a, b));
    }
    poly = std::move(kept);
  };
  const auto atX = [](float x) {
    return [x](Vec2 a, Vec2 b) { return Vec2{x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)}; };
  };
  const auto atY = [](float y) {
    return [y](Vec2 a, Vec2 b) { return Vec2{a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y}; };
  };
  cut([x0](Vec2 v) { return v.x >= x0; }, atX(x0));
  cut([x1](Vec2 v) { return v.x <= x1; }, atX(x1));
  cut([y0](Vec2 v) { return v.y >= y0; }, atY(y0));
  cut([y1](Vec2 v) { return v.y <= y1; }, atY(y1));
  return poly;
}

// Diagonal dark stripes over a button that cannot be pressed, kept inside its rounded corners.
void offStripes(DrawList& out, const Rect& r, float radius) {
  const float d = std::min(radius, std::min(r.w, r.h) / 2) * 0.3f + 1;
  const float x0 = r.x + d, y0 = r.y + d, x1 = r.x + r.w - d, y1 = r.y + r.h - d;
  if (x1 - x0 < 4 || y1 - y0 < 4) return;
  constexpr float kPitch = 14, kBand = 5;
  const int first = out.beginMesh();
  Painter p(out.mesh);
  const float h = y1 - y0;
  for (float x = x0 - h; x < x1; x += kPitch) {
    const std::vector<Vec2> band =
        clipToBox({{x, y1}, {x + kBand, y1}, {x + kBand + h, y0}, {x + h, y0}}, x0, y0, x1, y1);
    if (band.size() >= 3) p.fill(band, Paint::solid(Color{0.02f, 0.03f, 0.08f, 0.45f}));
  }
  out.endMesh(first, Blend::Alpha);
}

// The ticks that divide a bar into `parts` equal parts.
void barNotches(DrawList& out, const Rect& r, float inset, int parts) {
  const int first = out.beginMesh();
  Painter p(out.mesh);
  const float w = r.w - 2 * inset, tall = r.h - 2 * inset;
  const float tick = std::clamp(r.h * 0.12f, 1.5f, 3.f);
  for (int i = 1; i < parts; ++i) {
    const float x = r.x + inset + w * static_cast<float>(i) / static_cast<float>(parts);
    // Every half is a full-height tick, the rest reach half-way down.
    const float h = parts % 2 == 0 && i == parts / 2 ? tall : tall * 0.55f;
    p.roundRect(x - tick / 2, r.y + inset, tick, h, tick / 2,
                Paint::solid(Color{0.02f, 0.03f, 0.08f, 0.75f}));
  }
  out.endMesh(first, Blend::Alpha);
}

// A latched button: a white ring between dark edges just outside its face, and a white tag with
// `words` across its top edge, as see-through as the button's face.
void latchedRing(DrawList& out, const Rect& r, float alpha, const std::string& words) {
  const Color see{1, 1, 1, alpha};
  const float d = std::max(r.w, r.h);
  const Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
  PictureSpec edge;
  edge.kind = PictureSpec::Kind::Ring;
  edge.width = edge.height = px(d + 14);
  edge.param = 9;
  edge.colors[0] = Color{0.02f, 0.03f, 0.08f, 0.9f};
  out.picture(edge, centred(c, d + 14, d + 14), Blend::Alpha, see);
  PictureSpec ring = edge;
  ring.width = ring.height = px(d + 10);
  ring.param = 5;
  ring.colors[0] = Color{1, 1, 1, 1};
  out.picture(ring, centred(c, d + 10, d + 10), Blend::Alpha, see);
  if (words.empty()) return;
  const float tw = std::max(40.f, r.w * 0.5f), th = 24;
  const Rect tag{c.x - tw / 2, r.y - th / 2 - 4, tw, th};
  PictureSpec pill;
  pill.kind = PictureSpec::Kind::Panel;
  pill.width = px(tw);
  pill.height = px(th);
  pill.radius = th / 2;
  pill.colors[0] = Color{1, 1, 1, 1};
  out.picture(pill, tag, Blend::Alpha, see);
  DrawCommand t;
  t.kind = DrawCommand::Kind::Text;
  t.text.text = words;
  t.text.size = 18;
  t.text.bold = true;
  t.text.color = Color{0.06f, 0.07f, 0.12f, alpha};
  t.text.rect = tag;
  t.text.align = Text::Align::Centre;
  t.text.shadow = false;
  out.commands.push_back(std::move(t));
}

// A clock hand from the middle of a radial sweep to where the sweep has reached (it starts at
// twelve o'clock and goes clockwise): white with a dark edge.
void clockHand(DrawList& out, const Rect& r, float amount, float alpha) {
  if (alpha <= 0) return;
  const Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
  const float len = std::min(r.w, r.h) * 0.5f;
  const float a = -kPi / 2 + 2 * kPi * amount;
  const Vec2 tip{c.x + std::cos(a) * len, c.y + std::sin(a) * len};
  const float w = std::max(1.5f, len * 0.07f);
  const int first = out.beginMesh();
  Painter p(out.mesh);
  p.capsule(c, tip, w * 1.8f, Paint::solid(Color{0.02f, 0.03f, 0.08f, 0.9f * alpha}));
  p.capsule(c, tip, w, Paint::solid(Color{1, 1, 1, alpha}));
  p.circle(c, w * 2.2f, Paint::solid(Color{1, 1, 1, alpha}), Color{0.02f, 0.03f, 0.08f, alpha},
           w * 0.8f);
  out.endMesh(first, Blend::Alpha);
}

}  // namespace

// On failure neither `view` nor `*camera` is written, so a caller must test the result before
// using them.
bool mainView(const Engine& engine, WorldView& view, const Camera** camera) {
  const GameObject* o = engine.findWithTag("MainCamera");
  const Camera* cam = o ? o->get<Camera>() : nullptr;
  if (!cam || !cam->enabled()) return false;
  const Vec3 p = o->position();
  view.centre = {p.x + cam->shake.x + cam->framing.x, p.y + cam->shake.y + cam->framing.y};
  // Zoom multiplies the visible extents, so a value of 2 shows twice as much world and halves the
  // pixels per unit. The lower limits here and below keep the divisions finite when a camera holds
  // zero or negative sizes.
  const float zoom = std::max(1e-3f, cam->zoom);
  view.halfHeight = std::max(1e-3f, cam->halfHeight * zoom);
  view.halfWidth = std::max(1e-3f, cam->halfWidth() * zoom);
  view.pxPerUnitX = kScreenWidth / (2 * view.halfWidth);
  view.pxPerUnitY = kScreenHeight / (2 * view.halfHeight);
  if (camera) *camera = cam;
  return true;
}

void SceneRenderer::report(Engine& engine, const std::string& file, const std::string& name,
                           const std::string& what) {
  DataChecks::report(&engine.log(), {file, name, what});
}

void SceneRenderer::checkLook(Engine& engine, const GameObject& o, const Look& look) {
  const LookKind* kind = lookKind(look.kind);
  if (!kind) {
    report(engine, o.name, look.kind, "unknown look kind");
    return;
  }
  const auto painter = look.kind == "figure" ? figurePainter() : nullptr;
  auto painterReads = [&painter](const std::string& name) {
    if (!painter) return false;
    for (const auto& [p, fallback] : painter->bodyParams)
      if (p == name) return true;
    return std::find(painter->otherParams.begin(), painter->otherParams.end(), name) !=
           painter->otherParams.end();
  };
  for (const auto& [name, value] : look.params) {
    (void)value;
    if (std::find(kind->params.begin(), kind->params.end(), name) == kind->params.end() &&
        !painterReads(name))
      report(engine, o.name, name, "unknown parameter of look kind '" + look.kind + "'");
  }
}

void SceneRenderer::checkPoses(Engine& engine, const AnimatorController& controller) {
  // Every state's pose once per controller, so a pose the fight only reaches late is still
  // found on the first frame the figure is drawn.
  if (!posesChecked_.insert(controller.path).second) return;
  for (const auto& state : controller.states)
    if (!state.pose.empty() && !isKnownPose(state.pose))
      report(engine, controller.path, state.pose, "unknown pose");
}

bool SceneRenderer::moves(const void* who, Quad now, const Quads& last, Quads& seen) {
  // Moving while it changed in the last second or so: a swell that pauses for a frame or two
  // keeps its steps rather than being made at its exact size in between.
  Track& t = seen[who];
  t.value = now;
  const auto was = last.find(who);
  if (was == last.end()) return false;
  t.still = was->second.value == now ? was->second.still + 1 : 0;
  return t.still < kStillFrames && (was->second.still < kStillFrames || t.still == 0);
}

// Returns the alpha to bake first and the modulation second; their product is the alpha asked for.
// A component that was not drawn in the last frame has nothing to compare with, so its alpha is
// baked exactly.
std::pair<float, float> SceneRenderer::fadeAlpha(const void* who, float alpha) {
  alpha = clampf(alpha, 0, 1);
  // Stored before the early return below, because the next frame needs this value whether or not
  // the alpha is moving.
  alphas_[who] = alpha;
  const auto last = lastAlphas_.find(who);
  if (last == lastAlphas_.end() || last->second == alpha) return {alpha, 1.f};
  // Rounding up keeps the remainder at or below 1, so modulation only ever has to dim. Going from
  // 0.50 to 0.47 gives ceil(7.52) / 16 = 0.5 baked and 0.94 left. An alpha that reaches 0 bakes 0,
  // and the guard below avoids dividing by it.
  const float baked = std::ceil(alpha * kFadeSteps) / kFadeSteps;
  return {baked, baked > 0 ? alpha / baked : 0.f};
}

void SceneRenderer::build(Engine& engine, DrawList& out) {
  lastAlphas_.swap(alphas_);
  alphas_.clear();
  lastSizes_.swap(sizes_);
  sizes_.clear();
  lastTints_.swap(tints_);
  tints_.clear();
  out.clear();
  WorldView view;
  const Camera* cam = nullptr;
  const bool haveView = mainView(engine, view, &cam);
  out.background = haveView ? cam->background : Camera{}.background;
  if (haveView) {
    // The world is placed about an anchor that holds still while the camera moves (it follows
    // a runner, shakes, frames the fight) and shown moved by the camera's offset from it, so
    // its commands stay the same from frame to frame and the canvas moves their pixels. What
    // rides with the camera is placed as the camera frames it and moved only by its kick.
    const GameObject* camera = engine.findWithTag("MainCamera");
    const Vec3 p = camera->position();
    WorldView ridingView = view;
    ridingView.centre = {p.x + cam->framing.x, p.y + cam->framing.y};
    const Vec2 ridingOffset{-cam->shake.x * view.pxPerUnitX, cam->shake.y * view.pxPerUnitY};
    const auto [worldView, worldOffset] = anchored(world_, view);
    const std::uint8_t world = out.addGroup(worldOffset), riding = out.addGroup(ridingOffset);
    drawWorld(engine, {worldView, worldOffset, world}, {ridingView, ridingOffset, riding}, camera,
              out);
    const std::size_t first = out.commands.size();
    shift_ = worldOffset;
    drawParticles(engine, worldView, out);
    out.setGroup(first, world);
    shift_ = {};
  }
  drawInterface(engine, out);
}

std::pair<WorldView, Vec2> SceneRenderer::anchored(Anchor& a, const WorldView& view) {
  const Vec2 now = view.centre;
  const std::array<float, 4> scale{view.halfWidth, view.halfHeight, view.pxPerUnitX,
                                   view.pxPerUnitY};
  const Vec2 offset{(a.at.x - now.x) * view.pxPerUnitX, (now.y - a.at.y) * view.pxPerUnitY};
  const bool far = std::fabs(offset.x) > kFarOffset || std::fabs(offset.y) > kFarOffset;
  // Held still for a frame away from its anchor: reckoned from here again, so a still view is
  // placed exactly as it is seen.
  const bool settled = now == a.last && !(now == a.at);
  const bool fresh = !a.set || scale != a.scale || far || settled;
  a.last = now;
  if (fresh) {
    a.set = true;
    a.at = now;
    a.scale = scale;
  }
  if (now == a.at) return {view, Vec2{}};
  WorldView v = view;
  v.centre = a.at;
  return {v, offset};
}

// ---------------------------------------------------------------- world

void SceneRenderer::drawWorld(Engine& engine, const Seen& world, const Seen& riding,
                              const GameObject* camera, DrawList& out) {
  std::vector<std::pair<int, GameObject*>> looks;
  for (const auto& o : engine.objects()) {
    if (!shown(*o)) continue;
    if (const auto* look = o->get<Look>(); look && look->enabled())
      looks.emplace_back(look->layer, o.get());
  }
  std::stable_sort(looks.begin(), looks.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& [layer, o] : looks) {
    // What rides with the camera (a backdrop that keeps to the framing) moves only with its
    // shake; a sky is painted on the screen itself.
    bool rides = false;
    for (const GameObject* p = o->parent(); p && !rides; p = p->parent()) rides = p == camera;
    const Seen& seen = rides ? riding : world;
    const std::size_t first = out.commands.size();
    shift_ = seen.offset;
    drawLook(engine, seen.view, *o, out);
    if (o->get<Look>()->kind != "sky") out.setGroup(first, seen.group);
  }
  shift_ = {};
}

void SceneRenderer::drawLook(Engine& engine, const WorldView& view, GameObject& o, DrawList& out) {
  const Look& look = *o.get<Look>();
  checkLook(engine, o, look);
  const Vec3 pos = o.position();
  const Vec3 scale = o.lossyScale();
  const float degrees = o.eulerZ();
  const Vec2 at = view.toScreen(pos.xy());
  const float w = look.size.x * std::fabs(scale.x) * view.pxPerUnitX;
  const float h = look.size.y * std::fabs(scale.y) * view.pxPerUnitY;
  const Blend blend = look.additive ? Blend::Add : Blend::Alpha;
  const double seconds = engine.time().unscaledTime;

  PictureSpec pic;
  pic.colors[0] = look.primary;
  pic.colors[1] = look.secondary;
  pic.colors[2] = look.accent;

  if (look.kind == "sky") {
    pic.kind = PictureSpec::Kind::Sky;
    pic.width = static_cast<int>(kScreenWidth);
    pic.height = static_cast<int>(kScreenHeight);
    out.picture(pic, {0, 0, kScreenWidth, kScreenHeight}, Blend::Alpha);
    // Clouds drift across at three depths, the nearer ones faster and bigger.
    for (int i = 0; i < kSkyClouds; ++i) {
      const int depth = i % 3;
      const float cw = 170.f + 70.f * static_cast<float>(depth);
      PictureSpec cloud;
      cloud.kind = PictureSpec::Kind::Cloud;
      cloud.width = px(cw);
      cloud.height = px(cw * 0.5f);
      cloud.colors[0] = mixColor(Color{1, 1, 1, 1}, look.primary, 0.12f);
      cloud.colors[1] = mixColor(look.secondary, look.primary, 0.3f);
      cloud.param = static_cast<float>(i % 4);
      const float span = kScreenWidth + cw;
      const float x =
          std::fmod(static_cast<float>(i) * 331.f + static_cast<float>(seconds) * kCloudSpeed *
                                                        (1.f + static_cast<float>(depth)),
                    span) -
          cw;
      const float y = kScreenHeight * (0.1f + 0.13f * static_cast<float>(i));
      out.picture(cloud, {std::round(x), std::round(y), cw, cw * 0.5f}, Blend::Alpha,
                  Color{1, 1, 1, 0.55f + 0.15f * static_cast<float>(depth)});
    }
    return;
  }

  if (look.kind == "figure") {
    const auto painter = figurePainter();
    FigureLook figure;
    figure.height = look.param("height", 2.2f) * std::fabs(scale.y);
    figure.primary = look.primary;
    figure.secondary = look.secondary;
    figure.accent = look.accent;
    figure.flash = clampf(look.flash, 0, 1);
    if (painter)
      for (std::size_t i = 0; i < std::min(kFigureParams, painter->bodyParams.size()); ++i)
        figure.params[i] = look.param(painter->bodyParams[i].first, painter->bodyParams[i].second);
    std::string pose = "idle";
    float t = static_cast<float>(std::fmod(seconds / 2.0, 1.0));
    float clip = 2;
    const auto* anim = o.get<Animator>();
    if (anim && anim->controller()) checkPoses(engine, *anim->controller());
    if (anim && anim->state() && !anim->state()->pose.empty()) {
      pose = anim->state()->pose;
      t = anim->normalizedTime();
      clip = anim->state()->length;
    }
    if (!painter) {
      report(engine, o.name, look.kind, "no figure painter registered");
      return;
    }
    // The aura's throb is only the glow's size and runs smoothly; a sway moves the body, so it
    // steps with the pose.
    const float step = poseStep(t, clip);
    const double pulseTime = std::floor(seconds * kPoseStepsPerSecond) / kPoseStepsPerSecond;
    FigurePose fp = figurePose(pose, step, pulseTime);
    const float auraSize = figurePose(pose, step, seconds).aura;
    const float ppu = view.pxPerUnitY;
    const float heightPx = figure.height * ppu;
    if (!visible(centred({at.x, at.y - heightPx / 2}, heightPx * 2, heightPx * 1.2f), shift_))
      return;
    if (painter->behind) painter->behind(out, look, at, heightPx, auraSize);
    // "mirror": the figure's front is toward -x at a positive x scale. A negative y scale is
    // drawn as the same figure turned half round, so it never shows upside down.
    bool facingLeft = (scale.x < 0) != (look.param("mirror", 0) > 0);
    float radians = degrees * kDegToRad;
    if (scale.y < 0) facingLeft = !facingLeft, radians += kPi;
    // Painted at the shape anchor and moved into place, so a pose seen again anywhere is the
    // same shape: tessellated at most once here (only when a backend asks for its triangles),
    // rasterised once by the software backend.
    fp.aura = 1;  // not part of the body's shape
    std::uint64_t key = 0x5eedf16u;
    auto mix = [&key](const auto& v) { key = hashBytes(key, &v, sizeof v); };
    mix(figure.height), mix(figure.params), mix(figure.primary), mix(figure.secondary);
    mix(figure.accent), mix(figure.flash), mix(fp), mix(ppu), mix(facingLeft), mix(radians);
    auto found = figures_.find(key);
    if (found == figures_.end()) {
      if (figures_.size() >= kMaxFigureMeshes) figures_.clear();
      auto paint = [painter, figure, fp, ppu, facingLeft, radians](Painter& p) {
        painter->paint(p, figure, fp, kShapeAnchor, ppu, facingLeft, radians);
      };
      found = figures_.emplace(key, std::make_shared<PlacedShape>(key, paint)).first;
    }
    out.placed(found->second, blend, at);
    return;
  }

  const Rect box = centred(at, w, h);
  if (!visible(box, shift_) || w < 0.5f || h < 0.5f) return;

  if (look.kind == "box") {
    pic.kind = PictureSpec::Kind::Box;
    pic.width = px(w);
    pic.height = px(h);
    pic.radius = look.param("radius", -1) >= 0 ? look.param("radius") * view.pxPerUnitY
                                               : std::min(w, h) * 0.18f;
    placePicture(out, pic, at, w, h, degrees, blend);
  } else if (look.kind == "disc") {
    pic.kind = PictureSpec::Kind::Disc;
    pic.width = pic.height = px(std::max(w, h));
    placePicture(out, pic, at, w, h, degrees, blend);
  } else if (look.kind == "glow") {
    pic.kind = PictureSpec::Kind::Glow;
    pic.width = pic.height = glowSize(std::max(w, h));
    pic.colors[1] = pic.colors[2] = {0, 0, 0, 0};
    const auto [baked, rest] = fadeAlpha(&look, look.primary.a);
    if (baked <= 0) return;  // faded out: nothing to draw
    pic.colors[0].a = baked;
    out.picture(pic, box, Blend::Add, Color{1, 1, 1, rest});
  } else if (look.kind == "picture") {
    if (!isSpriteName(look.picture)) {
      report(engine, o.name, look.picture, "unknown picture");
      pic.kind = PictureSpec::Kind::Missing;
    } else {
      pic.kind = PictureSpec::Kind::Sprite;
      pic.name = look.picture;
    }
    pic.colors[1] = pic.colors[2] = {0, 0, 0, 0};
    pic.width = px(w);
    pic.height = px(h);
    Color modulate{1, 1, 1, 1};
    if (std::fabs(degrees) < 0.01f) {
      // Swelling, fading or warming from one frame to the next (a planet about to burst): made
      // at a few sizes, strengths and colours and drawn stretched and tinted between them,
      // rather than made again every frame.
      // (Only what changes its pixels counts: a size by whole pixels, a colour by its bytes.)
      const Color was = look.primary;
      const Rgba8 rgb = toRgba8(was);
      const bool grows =
          moves(&look, {static_cast<float>(pic.width), static_cast<float>(pic.height), 0, 0},
                lastSizes_, sizes_);
      const bool tints = moves(
          &look,
          {static_cast<float>(rgb.r), static_cast<float>(rgb.g), static_cast<float>(rgb.b), 0},
          lastTints_, tints_);
      if (grows) {
        pic.width = sizeStep(w);
        pic.height = sizeStep(h);
      }
      if (tints) {
        modulate = {was.r, was.g, was.b, 1};
        pic.colors[0] = Color{1, 1, 1, was.a};
      }
      const auto [baked, rest] = fadeAlpha(&look, was.a);
      if (baked <= 0) return;
      pic.colors[0].a = baked;
      modulate.a = rest;
    }
    placePicture(out, pic, at, w, h, degrees, blend, modulate);
  } else {
    pic.kind = PictureSpec::Kind::Missing;
    pic.width = px(w);
    pic.height = px(h);
    out.picture(pic, box);
  }
}

void SceneRenderer::drawParticles(Engine& engine, const WorldView& view, DrawList& out) {
  PictureSpec dot;
  dot.kind = PictureSpec::Kind::Glow;
  dot.width = dot.height = 32;
  for (ParticleSystem* ps : engine.particleSystems()) {
    const GameObject& o = ps->gameObject();
    if (!shown(o) || !ps->enabled()) continue;
    const Vec2 origin = ps->worldSpace ? Vec2{} : o.position().xy();
    const Blend blend = ps->additive ? Blend::Add : Blend::Alpha;
    for (const auto& p : ps->particles()) {
      if (p.color.a <= 0.003f || p.size <= 0) continue;
      const float d = p.size * view.pxPerUnitY * kParticleGlowScale;
      const Rect r = centred(view.toScreen(origin + p.pos), d, d);
      if (visible(r, shift_)) out.picture(dot, r, blend, p.color);
    }
  }
}

// ---------------------------------------------------------------- interface

void SceneRenderer::drawInterface(Engine& engine, DrawList& out) {
  std::vector<std::pair<int, GameObject*>> items;
  for (const auto& o : engine.objects())
    if (shown(*o) && o->get<UiRect>()) items.emplace_back(canvasOrder(*o), o.get());
  std::stable_sort(items.begin(), items.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });

  const double seconds = engine.time().unscaledTime;
  for (auto& [order, o] : items) {
    const UiRect& place = *o->get<UiRect>();
    const Vec3 s = o->lossyScale();
    const Rect laid = place.screenRect();
    const float rawW = laid.w, rawH = laid.h;
    // Scaled widgets (pulses, pops) stretch their pictures rather than redraw them.
    const Rect r = place.drawnRect();
    if (r.w <= 0 || r.h <= 0) continue;
    const Button* button = o->get<Button>();
    if (button && !button->enabled()) button = nullptr;
    const bool usable = button ? button->usable() : true;
    const bool pressed = button && button->pressed();

    if (const Image* img = o->get<Image>(); img && img->enabled()) {
      PictureSpec pic;
      pic.width = px(rawW);
      pic.height = px(rawH);
      Color tint = img->color;
      if (pressed) tint = darken(tint, 0.72f);
      if (button && !usable) {
        pic.grey = 0.85f;
        tint = tint.withAlpha(tint.a * 0.75f);
      }
      if (img->sprite.empty()) {
        pic.kind = PictureSpec::Kind::Panel;
        pic.colors[0] = tint;
        pic.colors[1] = img->gradientTo.a > 0 ? img->gradientTo : Color{0, 0, 0, 0};
        if (pressed && pic.colors[1].a > 0) pic.colors[1] = darken(pic.colors[1], 0.72f);
        pic.radius = img->cornerRadius;
      } else if (img->sprite == kSpinnerSprite) {
        for (const auto& d : spinnerDots(r, seconds)) {
          PictureSpec dotSpec;
          dotSpec.kind = PictureSpec::Kind::Panel;
          dotSpec.width = dotSpec.height = px(d.radius * 2);
          dotSpec.radius = d.radius;
          dotSpec.colors[0] = tint.withAlpha(1);
          out.picture(dotSpec, centred(d.centre, d.radius * 2, d.radius * 2), Blend::Alpha,
                      Color{1, 1, 1, tint.a * d.alpha});
        }
        pic.width = 0;  // nothing more to draw
      } else if (isSpriteName(img->sprite)) {
        pic.kind = PictureSpec::Kind::Sprite;
        pic.name = img->sprite;
        pic.colors[0] = tint;
      } else {
        report(engine, o->name, img->sprite, "unknown sprite");
        pic.kind = PictureSpec::Kind::Missing;
      }
      float rest = 1;
      if (pic.kind == PictureSpec::Kind::Sprite ||
          (pic.kind == PictureSpec::Kind::Panel && pic.colors[1].a <= 0)) {
        const auto step = fadeAlpha(img, tint.a);
        pic.colors[0].a = step.first;
        rest = step.second;
      }
      if (pic.width > 0 && pic.colors[0].a > 0 &&
          !(img->fill != Image::Fill::None && img->fillAmount <= 0)) {
        out.picture(pic, r, Blend::Alpha, Color{1, 1, 1, rest});
        if (img->fill != Image::Fill::None && !out.commands.empty()) {
          out.commands.back().fill = img->fill;
          out.commands.back().fillAmount = clampf(img->fillAmount, 0, 1);
        }
        if (img->clockHand && img->fill == Image::Fill::Radial && img->fillAmount < 1)
          clockHand(out, r, clampf(img->fillAmount, 0, 1), pic.colors[0].a * rest);
      }
    } else if (button) {
      PictureSpec face;
      face.kind = PictureSpec::Kind::ButtonFace;
      face.width = px(rawW);
      face.height = px(rawH);
      face.radius = button->cornerRadius;
      face.colors[0] = !usable   ? button->disabledColor
                       : pressed ? button->pressedColor
                                 : button->normalColor;
      // A face of no colour at all is not there (its shine would still show).
      if (face.colors[0].a > 0) out.picture(face, r);
    }
    if (button && !usable && button->stripedWhenOff)
      offStripes(out, r, button->cornerRadius * r.h / std::max(rawH, 1.f));
    if (button && button->latched)
      latchedRing(out, r, button->normalColor.a, engine.ui().translate(button->latchedTag));

    if (const Slider* slider = o->get<Slider>(); slider && slider->enabled()) {
      PictureSpec back;
      back.kind = PictureSpec::Kind::Panel;
      back.width = px(rawW);
      back.height = px(rawH);
      back.radius = rawH / 2;
      back.colors[0] = slider->backColor;
      out.picture(back, r);
      const float f = slider->fraction();
      const float inset = std::min(3.f, r.h * 0.15f);
      const float fw = (r.w - 2 * inset) * f, fh = r.h - 2 * inset;
      if (fw > 0.5f && fh > 0.5f) {
        const int first = out.beginMesh();
        Painter p(out.mesh);
        const float rad = std::min(fh / 2, fw / 2);
        const float x = r.x + inset, y = r.y + inset;
        const Color c = slider->fillColor;
        p.roundRect(x, y, fw, fh, rad,
                    Paint::vertical(lighten(c, 0.22f), y, darken(c, 0.8f), y + fh));
        p.roundRect(x + rad * 0.4f, y + fh * 0.12f, std::max(0.f, fw - rad * 0.8f), fh * 0.3f,
                    fh * 0.15f, Paint::solid(Color{1, 1, 1, 0.25f * c.a}));
        out.endMesh(first, Blend::Alpha);
      }
      if (slider->notches > 1 && fh > 0.5f) barNotches(out, r, inset, slider->notches);
    }

    if (const Text* text = o->get<Text>(); text && text->enabled() && !text->text.empty()) {
      DrawCommand c;
      c.kind = DrawCommand::Kind::Text;
      c.text.text = engine.ui().shown(*text);
      c.text.size = text->size * std::fabs(s.y);
      c.text.bold = text->bold;
      c.text.color = button && !usable ? text->color.withAlpha(text->color.a * 0.6f) : text->color;
      c.text.rect = r;
      c.text.align = text->align;
      c.text.shadow = text->shadow;
      out.commands.push_back(std::move(c));
    }

    if (const VirtualJoystick* stick = o->get<VirtualJoystick>(); stick && stick->enabled()) {
      const float rad = stick->radius;
      // The ring is a light band between two dark edges, so that it reads on a bright sky as
      // on a dark street.
      PictureSpec edge;
      edge.kind = PictureSpec::Kind::Ring;
      edge.width = edge.height = px(rad * 2);
      edge.param = 12;
      edge.colors[0] = Color{0.03f, 0.04f, 0.1f, 1};
      PictureSpec ring;
      ring.kind = PictureSpec::Kind::Ring;
      ring.width = ring.height = px(rad * 2 - 8);
      ring.param = 4;
      ring.colors[0] = Color{1, 1, 1, 1};
      auto rings = [&](Vec2 at, float edgeAlpha, float ringAlpha) {
        out.picture(edge, centred(at, rad * 2, rad * 2), Blend::Alpha, Color{1, 1, 1, edgeAlpha});
        out.picture(ring, centred(at, rad * 2 - 8, rad * 2 - 8), Blend::Alpha,
                    Color{1, 1, 1, ringAlpha});
      };
      if (stick->held()) {
        PictureSpec base;
        base.kind = PictureSpec::Kind::Panel;
        base.width = base.height = px(rad * 2);
        base.radius = rad;
        base.colors[0] = Color{0.05f, 0.07f, 0.15f, 1};
        out.picture(base, centred(stick->centre(), rad * 2, rad * 2), Blend::Alpha,
                    Color{1, 1, 1, 0.28f});
        rings(stick->centre(), 0.7f, 0.9f);
        PictureSpec knob;
        knob.kind = PictureSpec::Kind::Disc;
        knob.width = knob.height = px(rad * 0.9f);
        knob.colors[0] = Color::rgb(220, 230, 250);
        knob.colors[1] = Color::rgb(90, 110, 160);
        knob.colors[2] = Color{1, 1, 1, 1};
        out.picture(knob, centred(stick->knob(), rad * 0.9f, rad * 0.9f), Blend::Alpha,
                    Color{1, 1, 1, 0.85f});
      } else {
        // A quieter ring where the thumb usually goes.
        const Vec2 hint{r.x + rad + 40, r.y + r.h - rad - 40};
        rings(hint, 0.55f, 0.7f);
      }
    }
  }
}

}  // namespace sky
