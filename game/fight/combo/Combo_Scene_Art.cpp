#include "game/fight/combo/Combo_Scene_Art.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"
#include "engine/fx/ParticleSystem.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Look.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/fight/FightRules.hpp"
#include "game/fight/camera/BodyBounds.hpp"
#include "game/fight/combo/Combo_Scenes_Controll.hpp"
#include "game/fight/match/SelectedFighter.hpp"
#include "game/fight/player/PlayerController.hpp"
#include "game/fight/player/PlayerTables.hpp"

namespace sky {

namespace {

// The bigger arena's view (the ground's, 26.4 x 15.84; the cinematic is shown unframed) with a
// unit to spare on every side for the camera's tremor. Every unit more is rasterised for nothing:
// at this size a full-screen part is already 1060 x 680 pixels.
constexpr Vec2 kFullScreen{28.4f, 17.8f};
// The cinematic draws above the fight and its hit effects; the black backdrop below the fighters.
constexpr int kSkyLayer = 39;
constexpr int kBackdropLayer = -90;
// Base height that the scenes scale to suit their picture: 0.8 of it gives 3.52 units, 1.1 gives
// 4.84.
constexpr float kFigureHeight = 4.4f;

// Sizes and alphas are stepped so that the renderer's picture cache sees a few sizes, not one
// new picture a frame.
float stepped(float v, float step) {
  // Nearest multiple of the step: 0.4 with step 0.25 is 1.6 steps, rounds to 2 and gives 0.5.
  return std::round(v / step) * step;
}

// Progress of t from a to b, held at 0 before and at 1 after; a and b must differ, since their
// difference is the divisor.
float ramp(float t, float a, float b) {
  return clampf((t - a) / (b - a), 0, 1);
}
// Smooth start and stop for x in 0..1: 0.25 gives about 0.16, 0.5 stays 0.5. Outside that range
// the curve turns back, so callers pass it a ramp.
float ease(float x) {
  return x * x * (3 - 2 * x);
}

// For objects made by part(), which gives them their Look; the pointer is not checked here.
Look& lookOf(GameObject* o) {
  return *o->get<Look>();
}

GameObject* part(Engine& e, GameObject& root, const std::string& name, const char* kind, int layer,
                 bool additive, Color c, Vec2 size) {
  GameObject& o = e.create(name, &root);
  auto& look = o.add<Look>();
  look.kind = kind;
  look.layer = layer;
  look.additive = additive;
  look.primary = c;
  look.size = size;
  // Parts start hidden. place() is what shows them, directly or through figure, burst, fling and
  // whiteOut.
  o.setActive(false);
  return &o;
}

// Also resets the rotation unless one is passed, so an angle set by hand must be set after this
// call.
void place(GameObject* o, Vec2 at, float degrees = 0) {
  o->setActive(true);
  o->transform.localPosition = {at.x, at.y, 0};
  o->transform.localEulerZ = degrees;
}

void tint(GameObject* o, Color c, float alpha) {
  // The given alpha is clamped and rounded to sixteenths: 0.53 becomes 0.5, and anything under
  // 1/32 becomes fully transparent.
  lookOf(o).primary = c.withAlpha(stepped(clampf(alpha, 0, 1), 1.f / 16));
}

void sized(GameObject* o, Vec2 size, float step = 0.25f) {
  // One step is the smallest size on either axis, so a shrinking part never reaches zero or goes
  // negative.
  lookOf(o).size = {std::max(step, stepped(size.x, step)), std::max(step, stepped(size.y, step))};
}

// A glow that swells from `from` to `to` across the screen and fades as it goes.
void burst(GameObject* o, Vec2 at, float t, float start, float length, float from, float to,
           Color c) {
  // With start 2.05, length 0.7 and sizes 3 to 30, the time 2.4 is halfway: size 16.5, alpha 0.5.
  // The size is eased while the fade is linear.
  const float k = ramp(t, start, start + length);
  // Progress is 0 both before the start and exactly at it, so the time itself is tested too;
  // otherwise the glow would show at its first size from the beginning of the scene.
  if (t < start || k >= 1) {
    o->setActive(false);
    return;
  }
  place(o, at);
  const float s = from + (to - from) * ease(k);
  sized(o, {s, s}, 0.5f);
  tint(o, c, 1 - k);
}

// Shards flung from `at`: each its own direction and speed, falling back under `gravity`.
void fling(std::array<GameObject*, Combo_Scene_Art::kShards>& shards, Vec2 at, float since,
           float speed, float gravity, Color c) {
  // Positions come from the elapsed time and the index, with no stored velocity and no random
  // draw, so a scene plays the same way each time. A negative time means not flung yet and hides
  // the shards.
  for (std::size_t i = 0; i < shards.size(); ++i) {
    GameObject* s = shards[i];
    if (since < 0) {
      s->setActive(false);
      continue;
    }
    const float fi = static_cast<float>(i);
    const float angle = (20.f + 14.f * fi) * kDegToRad;  // a fan from low right to low left
    // The remainder runs 0, 2, 4, 1, 3 and repeats, so neighbours in the fan get unlike speeds,
    // from 0.7 to 0.94 of the given one.
    const float v = speed * (0.7f + 0.06f * static_cast<float>((i * 7) % 5));
    // Plain ballistic motion. With speed 11 and gravity 16, shard 0 leaves at 7.7 along 20
    // degrees; after half a second it is about 3.6 to the right of the start and 0.7 below it.
    const Vec2 p{at.x + std::cos(angle) * v * since,
                 at.y + std::sin(angle) * v * since - 0.5f * gravity * since * since};
    // The index gives each shard its own starting angle and spin rate; snapping to 5 degrees
    // limits the number of distinct rotations.
    place(s, p, stepped(fi * 37.f + since * (200.f + 40.f * fi), 5));
    tint(s, c, 1 - ramp(since, 1.0f, 1.8f));
  }
}

}  // namespace

const MethodTable& Combo_Scene_Art::methodTable() {
  static const MethodTable table = Methods<Combo_Scene_Art>("Combo_Scene_Art").build();
  return table;
}

// The layer offsets fix the stacking, from the sky at 39 up to the white flash at 49. The flash
// has to stay highest, or parts would show through a white-out. Parts are children of root, so the
// scenes' coordinates are relative to it.
Combo_Scene_Art& Combo_Scene_Art::build(Engine& e, GameObject& root) {
  auto& art = root.add<Combo_Scene_Art>();
  Parts& p = art.parts_;
  const Color white{1, 1, 1, 1};
  p.sky = part(e, root, "CB_Sky", "box", kSkyLayer, false, {0.03f, 0.04f, 0.14f, 1}, kFullScreen);
  lookOf(p.sky).params["radius"] = 0;
  p.ground = part(e, root, "CB_Ground", "box", kSkyLayer + 1, false, {0.35f, 0.22f, 0.12f, 1},
                  {kFullScreen.x, 6});
  lookOf(p.ground).params["radius"] = 0.2f;
  p.moonGlow =
      part(e, root, "CB_Moon_Glow", "glow", kSkyLayer + 2, true, {0.6f, 0.75f, 1, 0.6f}, {13, 13});
  p.moon =
      part(e, root, "CB_Moon", "disc", kSkyLayer + 3, false, {0.95f, 0.93f, 0.8f, 1}, {6.5f, 6.5f});
  lookOf(p.moon).secondary = {0.62f, 0.66f, 0.8f, 1};
  lookOf(p.moon).accent = white;
  for (std::size_t i = 0; i < p.cracks.size(); ++i) {
    p.cracks[i] = part(e, root, "CB_Crack_" + std::to_string(i), "box", kSkyLayer + 3, false,
                       {0.1f, 0.05f, 0.03f, 1}, {1, 0.22f});
    lookOf(p.cracks[i]).params["radius"] = 0.05f;
  }
  p.hero = part(e, root, "CB_Hero", "figure", kSkyLayer + 4, false, white, {1, 1});
  p.foe = part(e, root, "CB_Foe", "figure", kSkyLayer + 4, false, white, {1, 1});
  for (GameObject* f : {p.hero, p.foe})
    f->add<Animator>().setController("Combo_Animation/Combo_Figure");
  // Widths cycle through 0.5, 0.62, 0.74 and 0.86 so that the debris does not look uniform.
  for (std::size_t i = 0; i < p.shards.size(); ++i) {
    p.shards[i] = part(e, root, "CB_Shard_" + std::to_string(i), "box", kSkyLayer + 5, false,
                       {0.45f, 0.3f, 0.18f, 1}, {0.5f + 0.12f * static_cast<float>(i % 4), 0.4f});
  }
  p.ball = part(e, root, "CB_Ball", "disc", kSkyLayer + 5, false, {0.55f, 0.8f, 1, 1}, {1, 1});
  lookOf(p.ball).secondary = {0.2f, 0.4f, 1, 1};
  lookOf(p.ball).accent = white;
  p.ballGlow =
      part(e, root, "CB_Ball_Glow", "glow", kSkyLayer + 6, true, {0.5f, 0.8f, 1, 0.9f}, {2, 2});
  p.beamGlow = part(e, root, "CB_Beam_Glow", "glow", kSkyLayer + 6, true, {0.4f, 0.75f, 1, 0.9f},
                    {14, 2.6f});
  p.beamCore =
      part(e, root, "CB_Beam_Core", "box", kSkyLayer + 7, true, {0.85f, 0.97f, 1, 1}, {12, 0.6f});
  lookOf(p.beamCore).params["radius"] = 0.3f;
  for (std::size_t i = 0; i < p.blast.size(); ++i)
    p.blast[i] =
        part(e, root, "CB_Blast_" + std::to_string(i), "glow", kSkyLayer + 8, true, white, {1, 1});
  p.streak = part(e, root, "CB_Streak", "glow", kSkyLayer + 8, true, white, {40, 1});
  p.flash = part(e, root, "CB_Flash", "box", kSkyLayer + 10, false, white, kFullScreen);
  lookOf(p.flash).params["radius"] = 0;
  return art;
}

void Combo_Scene_Art::hideAll() {
  // Scene methods handle just the parts they use, so this has to run between states; without it
  // the opening's streak would stay over the scene that follows.
  for (GameObject* o : {parts_.sky, parts_.ground, parts_.moonGlow, parts_.moon, parts_.hero,
                        parts_.foe, parts_.beamGlow, parts_.beamCore, parts_.ball, parts_.ballGlow,
                        parts_.streak, parts_.flash})
    if (o) o->setActive(false);
  for (GameObject* o : parts_.blast) o->setActive(false);
  for (GameObject* o : parts_.shards) o->setActive(false);
  for (GameObject* o : parts_.cracks) o->setActive(false);
}

// The figures inside the cinematic wear the fighter's and the boss's colours.
void Combo_Scene_Art::dressFigures() {
  auto* c = gameObject().get<Combo_Scenes_Controll>();
  // Without the controller, or a Look on the fighter or boss, the figures keep the colours they
  // already have.
  if (!c) return;
  auto copy = [](GameObject* from, GameObject* to) {
    const Look* src = from ? from->get<Look>() : nullptr;
    if (!src) return;
    Look& dst = lookOf(to);
    dst.primary = src->primary;
    dst.secondary = src->secondary;
    dst.accent = src->accent;
    // Takes the whole parameter set, height included. figure() writes the scene's own height later
    // in the same frame, so the fighter's size in the arena does not carry over.
    dst.params = src->params;
  };
  copy(c->player_Obj.get(), parts_.hero);
  copy(c->boss_Obj.get(), parts_.foe);
  // Raises a weak aura to 0.6 and leaves a stronger one as it is.
  lookOf(parts_.hero).params["aura"] = std::max(0.6f, lookOf(parts_.hero).param("aura"));
}

void Combo_Scene_Art::figure(GameObject* o, Vec2 at, const char* pose, bool facesRight,
                             float height) {
  // Must come first: it shows the figure and clears any rotation left from an earlier frame.
  place(o, at);
  // Figures are drawn facing left at a positive x scale.
  o->transform.localScale = {facesRight ? -1.f : 1.f, 1, 1};
  lookOf(o).params["height"] = height;
  auto* a = o->get<Animator>();
  // Called every frame, so the pose is requested just when it differs from the one playing; the
  // comparison is by text, not by pointer.
  if (a && a->stateName() != pose) a->play(pose);
}

void Combo_Scene_Art::whiteOut(float t, float from, float peak, float to) {
  // The times must be in rising order. With 2.8, 2.95 and 3.3 the white is half opaque at 2.875,
  // full at 2.95 and half again at 3.125.
  if (t < from || t > to) {
    parts_.flash->setActive(false);
    return;
  }
  place(parts_.flash, {0, 0});
  const float a = t < peak ? ramp(t, from, peak) : 1 - ramp(t, peak, to);
  tint(parts_.flash, {1, 1, 1, 1}, a);
}

void Combo_Scene_Art::lateUpdate() {
  if (!clips_) clips_ = gameObject().get<Animator>();
  if (!clips_ || !clips_->controller()) return;
  const AnimatorController& c = *clips_->controller();
  const int now = c.stateIndex(clips_->stateName());
  if (now != lastState_) {
    hideAll();
    dressFigures();
    lastState_ = now;
  }
  const std::string& name = clips_->stateName();
  const float t = clips_->stateTime();
  // The cinematic has handed the fight back (its clip leaves on the next step): the arena and
  // the HUD show again this frame, and the cinematic's pictures go at once.
  if (const auto* c = gameObject().get<Combo_Scenes_Controll>();
      c && c->player_Con && !c->player_Con->is_Combo_Active && name != "CB_Idle") {
    if (!handedBack_) hideAll();
    handedBack_ = true;
    return;
  }
  handedBack_ = false;
  if (name == "CB_Begin")
    opening(t);
  else if (name == "CB_Moon")
    moon(t);
  else if (name == "CB_Tivra")
    beam(t);
  else if (name == "CB_Boom")
    boom(t);
  else if (name == "CB_Earth_Break")
    earthBreak(t);
  else if (name == "CB_Ulma_Boom")
    sphere(t);
}

// A white streak tears the screen open.
void Combo_Scene_Art::opening(float t) {
  place(parts_.streak, {0, 0});
  // The height grows with the square of the time: 0.5 s gives 7.8, rounded to 8, and the view's
  // 17.8 is passed soon after 0.75 s. The width of 40 overshoots both sides from the start.
  sized(parts_.streak, {40, 0.3f + 30 * t * t}, 0.5f);
  tint(parts_.streak, {1, 0.95f, 0.8f, 1}, 1);
  place(parts_.sky, {0, 0});
  tint(parts_.sky, {0.02f, 0.02f, 0.05f, 1}, 1);
}

// Night; the moon climbs, the fighter gathers power and blows it apart.
void Combo_Scene_Art::moon(float t) {
  Parts& p = parts_;
  place(p.sky, {0, 0});
  tint(p.sky, {0.03f, 0.04f, 0.14f, 1}, 1);
  // Rises from -4.5 to 1.8 over 1.3 s and then stays, so the beam and blasts that start later aim
  // at a fixed point.
  const Vec2 moonAt{3.2f, -4.5f + 6.3f * ease(ramp(t, 0, 1.3f))};
  // The moon breaks at 2.05 s. That moment is repeated in the swell, the first two bursts and the
  // shards, so these times have to change together.
  const bool whole = t < 2.05f;
  if (whole) {
    place(p.moon, moonAt);
    const float swell = 1 + 0.15f * ramp(t, 1.7f, 2.05f);
    sized(p.moon, {6.5f * swell, 6.5f * swell});
    lookOf(p.moon).primary = t < 1.7f ? Color{0.95f, 0.93f, 0.8f, 1} : Color{1, 0.75f, 0.55f, 1};
    place(p.moonGlow, moonAt);
    const float pulse = 12 + 1.5f * std::sin(t * 5);
    sized(p.moonGlow, {pulse, pulse}, 0.5f);
  } else {
    p.moon->setActive(false);
    p.moonGlow->setActive(false);
  }
  // The sparkles are not among the parts, so hideAll does not touch them; they are just carried
  // along with the moon.
  if (auto* c = gameObject().get<Combo_Scenes_Controll>(); c && c->partical_Moon_Ani)
    c->partical_Moon_Ani->gameObject().transform.localPosition = {moonAt.x, moonAt.y, 0};
  figure(p.hero, {-6, -5.2f}, t < 1.5f ? "charge" : "beam", true, kFigureHeight);
  // The beam from the fighter's hands into the moon.
  if (t >= 1.5f && t < 2.15f) {
    const Vec2 from{-4.6f, -2.4f};
    const Vec2 d{moonAt.x - from.x, moonAt.y - from.y};
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // The box is centred on its position, so it goes halfway between hands and moon and is turned
    // along the line. With the moon up, the offset of 7.8 by 4.2 gives the centre (-0.7, -0.3), a
    // length of about 8.9 and an angle of about 28 degrees.
    place(p.beamCore, {from.x + d.x / 2, from.y + d.y / 2}, std::atan2(d.y, d.x) / kDegToRad);
    sized(p.beamCore, {len, 0.55f + 0.1f * std::sin(t * 40)}, 0.25f);
    tint(p.beamCore, {0.85f, 0.97f, 1, 1}, 1);
  } else {
    p.beamCore->setActive(false);
  }
  burst(p.blast[0], moonAt, t, 2.05f, 0.7f, 3, 30, {1, 0.95f, 0.8f, 1});
  burst(p.blast[1], moonAt, t, 2.05f, 0.9f, 2, 20, {1, 0.6f, 0.3f, 1});
  burst(p.blast[2], moonAt, t, 2.2f, 0.8f, 2, 26, {0.6f, 0.8f, 1, 1});
  // While the moon is whole the -1 keeps the shards hidden; from the break on they count from
  // zero.
  fling(p.shards, moonAt, whole ? -1 : t - 2.05f, 9, 6, {0.85f, 0.84f, 0.78f, 1});
  whiteOut(t, 2.8f, 2.95f, 3.3f);
}

// The beam: charged in the fighter's hands, then across the whole screen into the boss.
void Combo_Scene_Art::beam(float t) {
  Parts& p = parts_;
  place(p.sky, {0, 0});
  tint(p.sky, {0.08f, 0.02f, 0.14f, 1}, 1);
  figure(p.hero, {-7, -3.4f}, "beam", true, kFigureHeight * 0.9f);
  float pushed = 6.5f + 1.5f * ramp(t, 0.45f, 2.4f);
  figure(p.foe, {pushed, -3.4f}, "hurt", false, kFigureHeight * 1.1f);
  // Driven back, it stays wholly in the picture, the fly arena's narrower view too.
  if (const GameObject* cam = engine().findWithTag("MainCamera"))
    if (const Camera* c = cam->get<Camera>()) {
      const float edge = cam->position().x + c->halfHeight * fight::kAspect - fight::kShakeRoom;
      if (const float over = figureBox(*p.foe).right - edge; over > 0) {
        pushed -= over;
        place(p.foe, {pushed, -3.4f});
      }
    }
  lookOf(p.foe).flash = t > 0.45f && t < 2.4f && std::fmod(t, 0.2f) < 0.1f ? 1.f : 0.f;
  const Vec2 hands{-5.7f, -1.2f};
  if (t < 0.5f) {
    place(p.ballGlow, hands);
    const float s = 0.5f + 5 * ramp(t, 0, 0.45f);
    sized(p.ballGlow, {s, s}, 0.5f);
  } else {
    p.ballGlow->setActive(false);
  }
  const float on = ramp(t, 0.4f, 0.5f) * (1 - ramp(t, 2.35f, 2.6f));
  if (on > 0) {
    const float len = pushed - hands.x;
    const float thick = (0.6f + 0.15f * std::sin(t * 35)) * on;
    place(p.beamCore, {hands.x + len / 2, hands.y});
    sized(p.beamCore, {len, std::max(0.1f, thick)}, 0.25f);
    tint(p.beamCore, {0.85f, 0.97f, 1, 1}, 1);
    place(p.beamGlow, {hands.x + len / 2, hands.y});
    sized(p.beamGlow, {len + 3, (2.6f + 0.5f * std::sin(t * 23)) * on}, 0.5f);
    place(p.blast[0], {pushed - 0.4f, hands.y});
    const float hit = (4.5f + 1.2f * std::sin(t * 30)) * on;
    sized(p.blast[0], {hit, hit}, 0.5f);
    tint(p.blast[0], {0.7f, 0.9f, 1, 1}, 1);
  } else {
    p.beamCore->setActive(false);
    p.beamGlow->setActive(false);
    p.blast[0]->setActive(false);
  }
  whiteOut(t, 2.4f, 2.55f, 2.9f);
}

// Energy gathers in the fighter's hands and bursts over the boss.
void Combo_Scene_Art::boom(float t) {
  Parts& p = parts_;
  place(p.sky, {0, 0});
  // The sky's glare peaks at 1.0 s, just after the burst begins, and dies away by 1.9.
  const float glare = ramp(t, 0.85f, 1.0f) * (1 - ramp(t, 1.0f, 1.9f));
  tint(p.sky, {0.12f + 0.5f * glare, 0.04f + 0.25f * glare, 0.03f, 1}, 1);
  figure(p.hero, {-3, -3.6f}, "cast", true, kFigureHeight);
  const float flown = ramp(t, 0.9f, 1.8f);
  // Thrown from (4, -3.6) to (14, -0.6), close to the right edge of the full-screen picture, while
  // turning once around.
  figure(p.foe, {4 + 10 * flown, -3.6f + 3 * flown}, "hurt", false, kFigureHeight * 1.1f);
  // Has to follow figure(), which sets the rotation back to 0.
  p.foe->transform.localEulerZ = stepped(-360 * flown, 5);
  const Vec2 hands{-1.6f, -1.4f};
  if (t < 0.9f) {
    place(p.ball, hands);
    const float s = 0.3f + 2.4f * ramp(t, 0, 0.85f) + 0.15f * std::sin(t * 30);
    sized(p.ball, {s, s});
    // The ball and its glow are shared with sphere(), which paints them blue, so both scenes set
    // their own colours.
    lookOf(p.ball).primary = {1, 0.8f, 0.35f, 1};
    lookOf(p.ball).secondary = {1, 0.45f, 0.1f, 1};
    place(p.ballGlow, hands);
    sized(p.ballGlow, {s * 2.5f, s * 2.5f}, 0.5f);
    lookOf(p.ballGlow).primary = {1, 0.7f, 0.3f, 0.9f};
    // Sparks drawn in toward the hands.
    for (std::size_t i = 0; i < p.shards.size(); ++i) {
      const float a = static_cast<float>(i) * 36.f * kDegToRad;
      // The radius shrinks from 7 to 0 about every 0.45 s and starts over, each spark a tenth of a
      // cycle ahead of the one before. At 0.5 s spark 3 has phase 1.4, of which 0.4 counts, so it
      // is 4.2 from the hands.
      const float r = 7 * (1 - std::fmod(t * 2.2f + static_cast<float>(i) * 0.1f, 1.f));
      place(p.shards[i], {hands.x + std::cos(a) * r, hands.y + std::sin(a) * r},
            stepped(a / kDegToRad, 5));
      tint(p.shards[i], {1, 0.9f, 0.5f, 1}, 0.9f);
    }
  } else {
    p.ball->setActive(false);
    p.ballGlow->setActive(false);
    for (GameObject* s : p.shards) s->setActive(false);
  }
  // The bursts begin slightly before the ball disappears at 0.9 s, so the glow covers the switch.
  burst(p.blast[0], {1.5f, -1.4f}, t, 0.85f, 0.65f, 2, 32, {1, 1, 0.9f, 1});
  burst(p.blast[1], {1.5f, -1.4f}, t, 0.85f, 0.95f, 1, 24, {1, 0.55f, 0.2f, 1});
  burst(p.blast[2], {1.5f, -1.4f}, t, 0.95f, 0.95f, 1, 18, {1, 0.85f, 0.3f, 1});
  whiteOut(t, 2.0f, 2.15f, 2.5f);
}

// The fighter dives and drives the boss into the ground, which cracks and flies apart.
void Combo_Scene_Art::earthBreak(float t) {
  Parts& p = parts_;
  place(p.sky, {0, 0});
  tint(p.sky, {0.22f, 0.13f, 0.1f, 1}, 1);
  const float sink = 0.4f * ramp(t, 0.95f, 1.1f);
  place(p.ground, {0, -6.2f - sink});
  tint(p.ground, {0.35f, 0.22f, 0.12f, 1}, 1);
  figure(p.foe, {0.6f, -3.4f - sink}, "down", false, kFigureHeight * 1.1f);
  // The dive starts with the whole figure in the picture, its crown at the top edge.
  float top = 8;
  if (const GameObject* cam = engine().findWithTag("MainCamera"))
    if (const Camera* c = cam->get<Camera>()) top = c->halfHeight - 1.25f * kFigureHeight;
  const float dive = ease(ramp(t, 0.3f, 0.95f));
  const float landed = -2.2f;
  figure(p.hero, {-0.2f, top + (landed - top) * dive - sink}, t < 0.95f ? "kick" : "idle", true,
         kFigureHeight);
  const Vec2 impact{0, -3.3f};
  const float crack = ramp(t, 0.95f, 1.3f);
  for (std::size_t i = 0; i < p.cracks.size(); ++i) {
    if (crack <= 0) {
      p.cracks[i]->setActive(false);
      continue;
    }
    // Along the ground to both sides and a little down into it.
    const float deg =
        i < 3 ? -8.f - 14.f * static_cast<float>(i) : 188.f + 14.f * static_cast<float>(i - 3);
    const float len = (3 + static_cast<float>(i % 3) * 1.6f) * crack;
    const float a = deg * kDegToRad;
    place(p.cracks[i], {impact.x + std::cos(a) * len / 2, impact.y - sink + std::sin(a) * len / 2},
          deg);
    sized(p.cracks[i], {len, 0.22f}, 0.5f);
  }
  burst(p.blast[0], impact, t, 0.95f, 0.9f, 2, 16, {1, 0.7f, 0.35f, 1});
  burst(p.blast[1], impact, t, 1.0f, 1.3f, 2, 12, {0.7f, 0.55f, 0.4f, 1});
  fling(p.shards, impact, t < 0.95f ? -1 : t - 0.95f, 11, 16, {0.45f, 0.3f, 0.18f, 1});
  whiteOut(t, 2.55f, 2.7f, 3.1f);
}

// The energy sphere swells over the fighter's head and is hurled down onto the boss.
void Combo_Scene_Art::sphere(float t) {
  Parts& p = parts_;
  place(p.sky, {0, 0});
  const float glare = ramp(t, 1.9f, 2.0f) * (1 - ramp(t, 2.0f, 2.9f));
  tint(p.sky, {0.02f + 0.5f * glare, 0.04f + 0.6f * glare, 0.12f + 0.8f * glare, 1}, 1);
  place(p.ground, {0, -6.4f});
  tint(p.ground, {0.12f, 0.1f, 0.16f, 1}, 1);
  figure(p.hero, {-2, -3.4f}, t < 1.5f ? "charge" : "cast", true, kFigureHeight * 0.8f);
  figure(p.foe, {4.5f, -3.4f}, "hurt", false, kFigureHeight);
  const float grow = ease(ramp(t, 0.1f, 1.5f));
  const float thrown = ease(ramp(t, 1.5f, 1.9f));
  if (t < 1.9f) {
    const float s = 0.3f + 5.2f * grow + 0.2f * std::sin(t * 17);
    // Held over the fighter's head, then hurled down onto the boss.
    const float overHead = 0.6f + s / 2;
    // A straight path from over the head to (4.5, -3), the point where the bursts start. At size
    // 5.5 it begins at height 3.35 and is at about (1.3, 0.18) halfway through the throw.
    const Vec2 at{-1.9f + 6.4f * thrown, overHead + (-3 - overHead) * thrown};
    place(p.ball, at);
    sized(p.ball, {s, s});
    lookOf(p.ball).primary = {0.55f, 0.8f, 1, 1};
    lookOf(p.ball).secondary = {0.2f, 0.4f, 1, 1};
    place(p.ballGlow, at);
    sized(p.ballGlow, {s * 2.2f, s * 2.2f}, 0.5f);
    lookOf(p.ballGlow).primary = {0.5f, 0.8f, 1, 0.9f};
  } else {
    p.ball->setActive(false);
    p.ballGlow->setActive(false);
  }
  const Vec2 hit{4.5f, -3};
  burst(p.blast[0], hit, t, 1.9f, 0.8f, 3, 34, {0.7f, 0.9f, 1, 1});
  burst(p.blast[1], hit, t, 1.9f, 0.6f, 2, 24, {1, 1, 1, 1});
  burst(p.blast[2], hit, t, 2.0f, 1.0f, 2, 30, {0.4f, 0.5f, 1, 1});
  fling(p.shards, hit, t < 1.9f ? -1 : t - 1.9f, 10, 12, {0.3f, 0.28f, 0.4f, 1});
  whiteOut(t, 2.95f, 3.1f, 3.5f);
}

// ------------------------------------------------------------------ the button's aura

const MethodTable& Combo_Aura::methodTable() {
  static const MethodTable table = Methods<Combo_Aura>("Combo_Aura").build();
  return table;
}

void Combo_Aura::lateUpdate() {
  auto* a = gameObject().get<Animator>();
  auto* img = gameObject().get<Image>();
  if (!a || !img) return;
  if (a->stateName() == "Level_2") {
    // Unscaled time keeps the glow beating at one rate when game time is slowed. The pulse runs 0
    // to 1 about once a second, giving alphas from 0.22 to 0.52.
    const auto pulse = static_cast<float>(0.5 + 0.5 * std::sin(engine().time().unscaledTime * 6));
    img->color = Color{1, 0.82f, 0.25f, 0.22f + 0.3f * pulse};
  } else {
    // Made transparent, not inactive, so that this script goes on running and can light it again.
    img->color = Color{1, 0.82f, 0.25f, 0};
  }
}

// ------------------------------------------------------------------ the builder

void buildComboStage(Engine& e, PlayerController& pc, GameObject& camera, GameObject* comboButton) {
  // Riding with the camera, in front of the arena picture and behind the fighters.
  GameObject& black = e.create("Black_Combo_Background", &camera);
  black.transform.localPosition = {0, 0, 15};
  auto& dark = black.add<Look>();
  dark.kind = "box";
  dark.layer = kBackdropLayer;
  dark.primary = {0, 0, 0, 1};
  dark.size = kFullScreen;
  dark.params["radius"] = 0;
  black.setActive(false);
  pc.black_Combo_Background = &black;

  GameObject& stage = e.create("Combo_Scenes");
  stage.add<AudioSource>();
  auto& scenes = stage.add<Combo_Scenes_Controll>();
  scenes.clip = {"cinema_boom", "cinema_sphere", "cinema_beam"};
  Combo_Scene_Art::build(e, stage);
  GameObject& sparkles = e.create("Moon_Partical", &stage);
  auto& ps = sparkles.add<ParticleSystem>();
  ps.rate = 90, ps.lifetime = 1.6f, ps.speed = 2.2f, ps.spread = 360, ps.direction = 90;
  ps.startSize = 0.3f, ps.endSize = 0.04f;
  ps.startColor = Color{0.75f, 0.88f, 1, 1};
  ps.endColor = Color{0.5f, 0.6f, 1, 0};
  ps.gravity = -0.6f;
  // Handed over so that moon() can find the sparkles and move them.
  scenes.partical_Moon_Ani = &ps;
  // Last: the clips' events are checked against the scripts already on the object.
  stage.add<Animator>().setController("Combo_Animation/Combo_Scenes_Controller");
  pc.cb_Scenes_Controll = &stage;

  // Offsets of the combo flashes from the fighter's feet: in front of it, at chest height.
  pc.pos_Effect_Combo_1 = {{-1.1f, -1.4f, 0}, {-1.2f, -1.7f, 0}, {-1.0f, -1.1f, 0}};
  pc.pos_Effect_Combo_2 = {{-1.1f, 1.4f, 0}, {-1.3f, 1.6f, 0}};

  // Fighters who fight with the big blast end the sky route with the blast, the rest with the
  // beam.
  const int fighter = fight::selectedFighter(e.store()).fights;
  // Fighter numbers start at 1 and the table at 0. The number must be at least 1 and within the
  // table, as the index is not checked.
  pc.is_Combo_3_Tivra = !kFighterFight[static_cast<std::size_t>(fighter - 1)].bigBlast;

  // The button is optional; the stage and the player's combo settings above are complete without
  // it, and just the glow is left out.
  if (!comboButton) return;
  const auto* r = comboButton->get<UiRect>();
  const float w = r ? r->rect.w : 100, h = r ? r->rect.h : 100;
  GameObject& aura = e.create("Spect_Combo_Aura", comboButton);
  // Reaches 6 units past the button on every side: a 100 by 100 button gets a 112 by 112 glow,
  // whose corner radius of 56 makes it a circle.
  aura.add<UiRect>(Rect{-6, -6, w + 12, h + 12});
  auto& img = aura.add<Image>();
  img.cornerRadius = (w + 12) / 2;
  img.color = Color{1, 0.82f, 0.25f, 0};
  aura.add<Combo_Aura>();
  auto& anim = aura.add<Animator>();
  anim.setController("Combo_Animation/Combo_Aura");
  // The player controller gets the Animator, and Combo_Aura reads that Animator's state by name to
  // decide whether to glow.
  pc.spect_Combo_Aura = &anim;
}

}  // namespace sky
