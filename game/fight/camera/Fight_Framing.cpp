#include "game/fight/camera/Fight_Framing.hpp"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Look.hpp"
#include "game/fight/FightRules.hpp"
#include "game/fight/match/GameController.hpp"
#include "game/fight/player/PlayerController.hpp"

namespace sky {

namespace {
// A little air around the bodies, so a glow or a shake does not clip them.
constexpr float kMargin = 0.2f;
// How fast a widened view eases back to the camera's own, per second.
constexpr float kEaseBack = 2.5f;
// Objects out of play wait far away; they are not framed.
constexpr float kOutOfPlay = 50;
}  // namespace

const MethodTable& Fight_Framing::methodTable() {
  static const MethodTable table = Methods<Fight_Framing>("Fight_Framing").build();
  return table;
}

Framing frameBodies(Vec2 centre, float halfWidth, float halfHeight, const FigureBox* bodies,
                    int count) {
  if (count <= 0) return {};
  FigureBox all = bodies[0];
  for (int i = 1; i < count; ++i) {
    all.left = std::min(all.left, bodies[i].left);
    all.right = std::max(all.right, bodies[i].right);
    all.bottom = std::min(all.bottom, bodies[i].bottom);
    all.top = std::max(all.top, bodies[i].top);
  }
  all = {all.left - kMargin, all.right + kMargin, all.bottom - kMargin, all.top + kMargin};
  // Between the panels and the controls a view of half-height hh shows from
  // centre - hh * (1 - 2c) to centre + hh * (1 - 2b).
  const float top = 1 - 2 * fight::kHudBandShare, bottom = 1 - 2 * fight::kControlsBandShare;
  Framing f;
  f.zoom = std::max({1.f, (all.right - all.left) / (2 * halfWidth),
                     (all.top - all.bottom) / (halfHeight * (top + bottom))});
  const float hw = halfWidth * f.zoom, hh = halfHeight * f.zoom;
  // The centre may go anywhere that keeps the box inside; the nearest such place to the camera.
  f.shift.x = std::clamp(0.f, all.right - hw - centre.x, all.left + hw - centre.x);
  f.shift.y = std::clamp(0.f, all.top - hh * top - centre.y, all.bottom + hh * bottom - centre.y);
  return f;
}

void Fight_Framing::start() {
  if (!player) player = engine().findWithTag("Player");
  if (!match)
    if (GameObject* g = engine().findWithTag("GameController")) match = g->get<GameController>();
  if (const Look* b = backdrop.get()) backdropSize_ = b->size;
}

void Fight_Framing::lateUpdate() {
  Camera* cam = gameObject().get<Camera>();
  if (!cam) return;
  FigureBox bodies[2];
  int count = 0;
  bool cinematic = false;
  const auto frame = [&](const GameObject* o) {
    if (!o || o->destroyed() || !o->activeInHierarchy()) return;
    const Vec3 at = o->position();
    if (std::abs(at.x) > kOutOfPlay || std::abs(at.y) > kOutOfPlay) return;
    bodies[count++] = figureBox(*o);
  };
  if (GameObject* p = player.get()) {
    frame(p);
    // The special combo's black stage and its cinematic, which ride with the camera: the
    // combo's blows before it are framed as any others.
    if (const auto* pc = p->get<PlayerController>())
      cinematic = pc->is_Combo_Active && pc->black_Combo_Background &&
                  pc->black_Combo_Background->activeInHierarchy();
  }
  if (GameController* m = match.get()) frame(m->boss_Object.get());

  // The special combo's cinematic frames its own pictures.
  Framing want;
  if (!cinematic) {
    const Vec3 c = gameObject().position();
    want = frameBodies({c.x + cam->shake.x, c.y + cam->shake.y}, cam->halfWidth(), cam->halfHeight,
                       bodies, count);
  }
  // Widen at once; ease back, never less than the bodies need.
  const float ease = std::min(1.f, kEaseBack * engine().time().deltaTime);
  Framing next;
  next.zoom = std::max(want.zoom, now_.zoom + (want.zoom - now_.zoom) * ease);
  next.shift = now_.shift + (want.shift - now_.shift) * ease;
  if (!cinematic && count > 0) {
    // Any shift between the eased one and the needed one, at the eased zoom, that still holds
    // the bodies: frame again around the eased centre and keep what that adds.
    const Vec3 c = gameObject().position();
    const Vec2 centre{c.x + cam->shake.x + next.shift.x, c.y + cam->shake.y + next.shift.y};
    const Framing fix = frameBodies(centre, cam->halfWidth() * next.zoom,
                                    cam->halfHeight * next.zoom, bodies, count);
    next.zoom *= fix.zoom;
    next.shift = next.shift + fix.shift;
  }
  if (cinematic) next = {};
  now_ = next;
  cam->zoom = now_.zoom;
  cam->framing = now_.shift;
  if (Look* b = backdrop.get()) {
    b->gameObject().transform.localPosition.x = now_.shift.x;
    b->gameObject().transform.localPosition.y = now_.shift.y;
    b->size = backdropSize_ * now_.zoom;
  }
}

void Fight_Framing::inspect(nlohmann::json& f) const {
  f["zoom"] = now_.zoom;
  f["shift"] = {now_.shift.x, now_.shift.y};
}

}  // namespace sky
