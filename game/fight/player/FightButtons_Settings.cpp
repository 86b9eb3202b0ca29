// The fight's controls under the player's settings: where each sits (the saved layout, the
// button size, the hand), and the key that presses each action.
#include <algorithm>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/fight/player/FightButtons.hpp"
#include "game/settings/ControlLayout.hpp"
#include "game/settings/GameSettings.hpp"

namespace sky {

namespace {

// The form's label sits under the form button and goes where it goes.
constexpr const char* kFormLabel = "Form_Label";

Rect times(Rect r, float k) {
  return {r.x * k, r.y * k, r.w * k, r.h * k};
}

}  // namespace

void FightButtons::applySettings() {
  if (applied_ == GameSettings::revision()) return;
  GameObject& layer = gameObject();
  if (placed_.empty()) {
    // Everything as the scene built it, once: the stock look every later size scales from.
    for (const LayoutRow& row : kLayout) {
      GameObject* o = layer.findChild(std::string(row.name));
      if (!o || !o->get<UiRect>()) continue;
      Placed& p = placed_.emplace_back();
      p.object = o;
      p.stock = o->get<UiRect>()->rect;
      std::vector<GameObject*> todo(o->children().begin(), o->children().end());
      while (!todo.empty()) {
        GameObject* ch = todo.back();
        todo.pop_back();
        for (GameObject* g : ch->children()) todo.push_back(g);
        auto* r = ch->get<UiRect>();
        if (!r) continue;
        Part part{ch, r->rect};
        if (auto* t = ch->get<Text>()) part.textSize = t->size;
        if (auto* b = ch->get<Button>()) part.corner = b->cornerRadius;
        p.parts.push_back(part);
      }
    }
    if (GameObject* tag = layer.findChild(kFormLabel))
      if (auto* r = tag->get<UiRect>()) formLabel_ = {tag, r->rect};
  }
  applied_ = GameSettings::revision();
  const Settings& s = GameSettings::get();

  for (const Placed& p : placed_) {
    GameObject* o = p.object.get();
    if (!o) continue;
    LayoutControl which = LayoutControl::kCount;
    for (const LayoutRow& row : kLayout)
      if (row.name == o->name) which = row.control;
    if (which == LayoutControl::kCount) continue;
    const Rect shown = shownRect(s, which);
    o->get<UiRect>()->rect = shown;
    const float k = p.stock.w > 0 ? shown.w / p.stock.w : 1;
    if (auto* b = o->get<Button>()) {
      b->cornerRadius = shown.w / 2;
      const Control action = layoutRow(which).action;
      if (remappable(action)) b->shortcut = s.keys[static_cast<std::size_t>(action)];
    }
    // The stick's area has nothing inside to scale; a button's parts grow with it.
    for (const Part& part : p.parts) {
      GameObject* ch = part.object.get();
      if (!ch) continue;
      ch->get<UiRect>()->rect = times(part.rect, k);
      if (auto* t = ch->get<Text>(); t && part.textSize > 0) t->size = part.textSize * k;
      if (auto* b = ch->get<Button>(); b && part.corner > 0) b->cornerRadius = part.corner * k;
    }
    if (which == LayoutControl::Transform)
      if (GameObject* tag = formLabel_.object.get()) {
        // Under the button, centred on it, at the button's scale.
        const Rect r = formLabel_.rect;
        const Vec2 off{r.x - p.stock.x, r.y - p.stock.y};
        Rect moved = times(Rect{off.x, off.y, r.w, r.h}, k);
        moved.x += shown.x;
        moved.y += shown.y;
        // Held on the screen: a form button at the bottom edge keeps its label in sight.
        if (moved.y + moved.h > kScreenHeight) moved.y = shown.y - moved.h - 4;
        moved.x = std::clamp(moved.x, 0.f, kScreenWidth - moved.w);
        tag->get<UiRect>()->rect = moved;
        for (GameObject* ch : tag->children())
          if (auto* cr = ch->get<UiRect>()) cr->rect = Rect{0, 0, moved.w, moved.h};
      }
  }
}

}  // namespace sky
