#include "game/fight/player/FightButtons.hpp"

#include <string>

#include "engine/core/Engine.hpp"
#include "engine/render/Geometry.hpp"
#include "engine/render/SceneRenderer.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/fight/match/GameController.hpp"
#include "game/fight/player/PlayerController.hpp"
#include "game/fight/player/PlayerController_Rules.hpp"
#include "game/settings/GameSettings.hpp"

namespace sky {

namespace {
// A fighter's body on the screen: this far to each side of its feet and this far up (world
// units). It is behind the controls when that box overlaps any of them.
constexpr float kHalfBody = 0.5f;
constexpr float kBodyHeight = 2.8f;

// Touching edges do not count: a box that ends at x = 100 does not overlap one that starts at 100.
bool overlap(Rect a, Rect b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

template <class T>
void fadeAll(std::vector<T>& parts, float alpha) {
  for (auto& f : parts) {
    auto* p = f.part.get();
    if (!p) continue;
    // An alpha that differs from the last one written came from other code and becomes the part's
    // own. With own 1 and alpha 0.4 this writes 0.4; if other code then sets 0.8, the next pass
    // takes 0.8 as own and writes 0.32.
    if (p->color.a != f.written) f.own = p->color.a;
    f.written = f.own * alpha;
    p->color.a = f.written;
  }
}

Color faded(Color c, float alpha) {
  c.a *= alpha;
  return c;
}
}  // namespace

const MethodTable& FightButtons::methodTable() {
  static const MethodTable table = Methods<FightButtons>("FightButtons").build();
  return table;
}

int FightButtons::cost(Control action) {
  switch (action) {
    case Control::Dash:
      return fighter::kDashCost;
    case Control::Guard:
      return fighter::kGuardMinimum;
    case Control::Skill1:
      return fighter::kSkillCost[0];
    case Control::Skill2:
      return fighter::kSkillCost[1];
    case Control::Skill3:
      return fighter::kSkillCost[2];
    // An action without a price gives 0, which lateUpdate() never dims.
    default:
      return 0;
  }
}

// The returned reference points into entries, so a later call can invalidate it when the vector
// grows; fill in the label and padlock before tracking the next button.
FightButtons::Entry& FightButtons::track(Button& button, int cost, Bought bought) {
  Entry& e = entries.emplace_back();
  e.button = &button;
  e.cost = cost;
  e.bought = bought;
  e.normal = button.normalColor;
  e.pressed = button.pressedColor;
  e.disabled = button.disabledColor;
  // Makes the next frame rebuild the fade lists, so the new button's parts are in them.
  gathered_ = false;
  return e;
}

void FightButtons::gather() {
  images_.clear();
  texts_.clear();
  std::vector<GameObject*> todo;
  for (const Entry& e : entries)
    if (Button* b = e.button.get()) todo.push_back(&b->gameObject());
  for (const auto& o : fadingToo)
    if (GameObject* g = o.get()) todo.push_back(g);
  // Walks each tree with its own stack, so parts nested at any depth are found.
  while (!todo.empty()) {
    GameObject* o = todo.back();
    todo.pop_back();
    for (Image* i : o->getAll<Image>()) images_.push_back({i, i->color.a, i->color.a});
    for (Text* t : o->getAll<Text>()) texts_.push_back({t, t->color.a, t->color.a});
    for (GameObject* ch : o->children()) todo.push_back(ch);
  }
  gathered_ = true;
}

bool FightButtons::fighterBehind() const {
  WorldView view;
  if (!mainView(gameObject().engine(), view)) return false;
  std::vector<const GameObject*> fighters;
  if (PlayerController* p = player.get()) fighters.push_back(&p->gameObject());
  if (GameController* m = match.get())
    if (GameObject* boss = m->boss_Object.get()) fighters.push_back(boss);
  for (const GameObject* f : fighters) {
    if (!f->activeInHierarchy()) continue;
    const Vec3 at = f->position();
    // Screen y grows downwards, so the head gives the box's top edge and the feet its bottom.
    const Vec2 low = view.toScreen({at.x - kHalfBody, at.y});
    const Vec2 high = view.toScreen({at.x + kHalfBody, at.y + kBodyHeight});
    const Rect body{low.x, high.y, high.x - low.x, low.y - high.y};
    for (const Entry& e : entries) {
      const Button* b = e.button.get();
      if (!b || !b->gameObject().activeInHierarchy()) continue;
      const Rect r = b->gameObject().get<UiRect>()->screenRect();
      if (overlap(r, body)) return true;
    }
  }
  return false;
}

void FightButtons::lateUpdate() {
  const PlayerController* p = player.get();
  if (!p) return;
  if (!gathered_) gather();
  applySettings();
  alpha_ = (fighterBehind() ? kBehindAlpha : 1) * (GameSettings::get().controlOpacity / 100.f);
  for (Entry& e : entries) {
    Button* b = e.button.get();
    if (!b) continue;
    const bool owned = e.bought == Bought::Always ||
                       (e.bought == Bought::Skill2 && p->current_Skill_2_Level >= 1) ||
                       (e.bought == Bought::Skill3 && p->current_Skill_3_Level >= 1);
    e.dimmed = owned && e.cost > 0 && p->p_Current_Power_Enegi < e.cost;
    const float kept = e.dimmed ? kDimKept : 1;
    b->normalColor = faded(darken(e.normal, kept), alpha_);
    b->pressedColor = faded(darken(e.pressed, kept), alpha_);
    b->disabledColor = faded(e.disabled, alpha_);
    if (Text* t = e.costLabel.get()) t->text = e.dimmed ? std::to_string(e.cost) : std::string();
    if (Image* lock = e.padlock.get()) lock->gameObject().setActive(!owned);
  }
  const bool toggle = GameSettings::get().guardAndCharge == HoldMode::Toggle;
  if (Button* b = guardButton.get()) b->latched = toggle && p->is_Player_Defe;
  if (Button* b = chargeButton.get()) b->latched = toggle && p->is_Player_Kivar_Power;
  fadeAll(images_, alpha_);
  fadeAll(texts_, alpha_);
}

}  // namespace sky
