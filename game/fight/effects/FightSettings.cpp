#include "game/fight/effects/FightSettings.hpp"

#include <algorithm>

#include "engine/core/Engine.hpp"
#include "engine/render/Look.hpp"
#include "game/fight/effects/DamagePopups.hpp"
#include "game/fight/match/GameController.hpp"
#include "game/settings/GameSettings.hpp"

namespace sky {

namespace {

void capFigure(GameObject* o) {
  if (!o) return;
  if (auto* look = o->get<Look>()) look->flash = std::min(look->flash, FightSettings::kFigureFlash);
}

void capGlow(GameObject* o) {
  if (!o || !o->activeInHierarchy()) return;
  if (auto* look = o->get<Look>())
    look->primary.a = std::min(look->primary.a, FightSettings::kScreenFlash);
}

}  // namespace

const MethodTable& FightSettings::methodTable() {
  static const MethodTable table = Methods<FightSettings>("FightSettings").build();
  return table;
}

void FightSettings::start() {
  Engine& e = engine();
  player_ = e.findWithTag("Player");
  match_ = e.findWithTag("GameController");
  // These are hidden most of the time, so they are looked for among all objects.
  for (const auto& o : e.objects()) {
    if (o->destroyed()) continue;
    if (o->name == "Impact_Flash") impact_ = o.get();
    if (o->name == "CB_Flash") whiteOut_ = o.get();
    if (o->name == "Kivar_Effect") burst_ = o.get();
    if (auto* p = o->get<DamagePopups>()) popups_ = p;
  }
}

void FightSettings::lateUpdate() {
  const Settings& s = GameSettings::get();
  if (DamagePopups* p = popups_.get()) p->kickScale = s.shake / 100.f;
  if (!s.reducedFlashes) return;
  capFigure(player_.get());
  if (GameObject* m = match_.get())
    if (auto* gc = m->get<GameController>()) capFigure(gc->boss_Object.get());
  capGlow(impact_.get());
  capGlow(whiteOut_.get());
  capGlow(burst_.get());
}

}  // namespace sky
