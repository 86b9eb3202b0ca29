#include "game/fight/effects/FightButtonLabels.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/settings/GameSettings.hpp"

namespace sky {

namespace {

bool overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool clear(const Rect& r, const std::vector<Rect>& taken) {
  return std::none_of(taken.begin(), taken.end(), [&](const Rect& t) { return overlap(r, t); });
}

Rect onScreen(Rect r) {
  r.x = std::clamp(r.x, 0.f, kScreenWidth - r.w);
  r.y = std::clamp(r.y, 0.f, kScreenHeight - r.h);
  return r;
}

bool shownNow(const GameObject* o) {
  return o && o->activeInHierarchy();
}

}  // namespace

const MethodTable& FightButtonLabels::methodTable() {
  static const MethodTable table = Methods<FightButtonLabels>("FightButtonLabels").build();
  return table;
}

bool FightButtonLabels::wonAFight(const Engine& engine) {
  // Every frontier starts at level 1 and moves on with a win at it.
  KeyValueStore& store = const_cast<Engine&>(engine).store();
  if (store.getInt(keys::LEVELS) > 1) return true;
  for (int n = 1; n <= keys::kChallengeLadders; ++n)
    if (store.getInt(*keys::bossChallenger(n)) > 1) return true;
  return false;
}

void FightButtonLabels::start() {
  // Read once: a win in this fight leaves its labels up until the fight is over.
  won_ = wonAFight(engine());
}

void FightButtonLabels::place(const Entry& e, std::vector<Rect>& taken, float scale) const {
  GameObject* label = e.label.get();
  const Button* b = e.button.get();
  if (!label || !b) return;
  auto* r = label->get<UiRect>();
  auto* words = label->get<Text>();
  auto* backing = label->get<Image>();
  const bool on = shown_ && shownNow(&b->gameObject()) && r && words;
  if (words) {
    words->text = on ? e.words : std::string();
    words->size = kTextSize * scale;
  }
  if (backing) backing->setEnabled(on);
  if (!on) return;
  const Rect at = b->gameObject().get<UiRect>()->drawnRect();
  const float h = kHeight * scale;
  const Rect under = onScreen({at.x, at.y + at.h, at.w, h});
  const Rect over = onScreen({at.x, at.y - h, at.w, h});
  const Rect chosen = clear(under, taken) ? under : clear(over, taken) ? over : under;
  r->rect = chosen;
  taken.push_back(chosen);
}

void FightButtonLabels::lateUpdate() {
  const Settings& s = GameSettings::get();
  shown_ = labelsShown(s.buttonLabels, won_);
  const float scale = static_cast<float>(s.controlSize) / 100.f;
  // What a label must not cover: every shown button but its own, and the texts beside them.
  std::vector<Rect> taken;
  for (const auto& k : keepClear)
    if (const GameObject* o = k.get(); shownNow(o) && o->get<UiRect>())
      taken.push_back(o->get<UiRect>()->drawnRect());
  for (const Entry& e : entries) {
    const Button* b = e.button.get();
    if (!shownNow(b ? &b->gameObject() : nullptr)) continue;
    taken.push_back(b->gameObject().get<UiRect>()->drawnRect());
  }
  for (const Entry& e : entries) {
    // A label may sit against its own button's edge.
    const Button* b = e.button.get();
    if (b && shownNow(&b->gameObject())) {
      const Rect own = b->gameObject().get<UiRect>()->drawnRect();
      const auto it = std::find(taken.begin(), taken.end(), own);
      if (it != taken.end()) {
        taken.erase(it);
        place(e, taken, scale);
        taken.push_back(own);
        continue;
      }
    }
    place(e, taken, scale);
  }
}

void FightButtonLabels::inspect(nlohmann::json& fields) const {
  fields["shown"] = shown_;
  fields["wonAFight"] = won_;
}

}  // namespace sky
