/*
 * Reads the state of a fight mostly off its screen: numbers from the texts, the result from the
 * panels that show, and which actions are ready from their buttons. Positions and the boss's pose
 * come from the figures themselves. find looks the objects up and keeps references, and look reads
 * through them, calling find again only when the player is gone. The boss has its own check,
 * because it can change during a fight.
 */
#include "game/sim/FightView.hpp"

#include <charconv>

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/core/Controls.hpp"

namespace sky::sim {

namespace {

// The on-screen button of each action, by the controls table.
constexpr Control kActionControls[kActionCount] = {
    Control::Attack, Control::Dash,   Control::Skill1,    Control::Skill2,      Control::Skill3,
    Control::Guard,  Control::Charge, Control::Transform, Control::SpecialCombo};

// An object hidden through one of its parents counts as not shown, as does a null or destroyed
// one.
bool shown(const GameObject* o) {
  return o && !o->destroyed() && o->activeInHierarchy();
}

// A number at the start of `s` (after spaces); advances `s` past it.
bool number(std::string_view& s, int& out) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  // from_chars does not skip spaces itself, hence the loop before it. If there is no number, out
  // keeps its old value.
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  if (r.ec != std::errc()) return false;
  s.remove_prefix(static_cast<std::size_t>(r.ptr - s.data()));
  return true;
}

// Searches depth first, so a match deep under one child comes before a match in the next child.
// The root's own name is not tested, and a null root gives null, so find also works without a
// canvas.
GameObject* findUnder(GameObject* root, const std::string& name) {
  if (!root) return nullptr;
  for (GameObject* c : root->children()) {
    if (c->name == name) return c;
    if (GameObject* deeper = findUnder(c, name)) return deeper;
  }
  return nullptr;
}

}  // namespace

bool parseBarNumbers(const std::string& text, int& value, int& max) {
  std::string_view s = text;
  if (!number(s, value)) return false;
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  // "850 / 1000" gives 850 and 1000. With "850" alone the call fails here, but value has already
  // been set.
  if (s.empty() || s.front() != '/') return false;
  s.remove_prefix(1);
  return number(s, max);
}

void FightView::find(Engine& e) {
  player_ = e.findWithTag("Player");
  GameObject* canvas = nullptr;
  koBand_ = nullptr, winScreen_ = nullptr, lossScreen_ = nullptr, banner_ = nullptr;
  // Screens that are hidden are not found by name among the shown objects: walk all of them.
  for (const auto& o : e.objects()) {
    if (o->destroyed()) continue;
    // The first canvas of this name is kept, while for the three screens below the last match
    // wins.
    if (o->name == "UI_Canvas" && !canvas) canvas = o.get();
    if (o->name == "Win_Lose_Panel") koBand_ = o.get();
    if (o->name == "Level_Complete_Canvas") winScreen_ = o.get();
    if (o->name == "Game_Over_Canvas") lossScreen_ = o.get();
  }
  controls_ = canvas;
  auto text = [&](const char* name) -> Text* {
    GameObject* o = findUnder(canvas, name);
    return o ? o->get<Text>() : nullptr;
  };
  myHealthText_ = text("Player_Health_Text");
  bossHealthText_ = text("Boss_Health_Text");
  energyText_ = text("Player_Power");
  if (GameObject* b = findUnder(canvas, "Banner")) banner_ = b;
  for (std::size_t i = 0; i < kActionCount; ++i) {
    GameObject* o = findUnder(canvas, std::string(controlRow(kActionControls[i]).button));
    ButtonParts& parts = buttons_[i];
    // Emptied before the lookup, so a button this scene lacks does not keep the parts of an
    // earlier one.
    parts = {};
    if (!o) continue;
    parts.button = o->get<Button>();
    if (GameObject* ring = o->findChild("Cooldown")) parts.ring = ring->get<Image>();
    if (GameObject* cost = o->findChild("Cost")) parts.cost = cost->get<Text>();
  }
}

FightSight FightView::look(Engine& e, bool everything) {
  if (!player_) find(e);
  FightSight s;
  GameObject* me = player_.get();
  // Without a player or a health text there is no fight to read, and the caller gets a sight with
  // fightScene not set.
  if (!me || !myHealthText_) return s;
  s.fightScene = true;
  s.me = me->position();

  // The boss: the figure tagged as one that stands in the arena (a beaten boss of a line-up is
  // parked far outside it until it goes).
  GameObject* boss = boss_.get();
  // The known boss is kept while it is shown and inside the arena, which saves the search by tag
  // on most calls.
  if (!shown(boss) || boss->position().x > 50) {
    boss = nullptr;
    for (GameObject* b : e.findAllWithTag("Boss"))
      if (b->position().x < 50) boss = b;
    // Stored even when null, so the next look searches again, for example while the next boss has
    // yet to come in.
    boss_ = boss;
    bossAnim_ = boss ? boss->get<Animator>() : nullptr;
  }
  if (boss) {
    s.bossSeen = true;
    s.boss = boss->position();
    if (everything)
      if (Animator* a = bossAnim_.get()) s.bossPose = a->stateName();
  }

  if (Text* t = myHealthText_.get()) parseBarNumbers(t->text, s.myHealth, s.myHealthMax);
  if (Text* t = bossHealthText_.get()) parseBarNumbers(t->text, s.bossHealth, s.bossHealthMax);
  if (Text* t = energyText_.get()) {
    std::string_view v = t->text;
    number(v, s.energy);
  }

  s.controlsUp = shown(controls_.get());
  s.opening = shown(banner_.get());
  s.won = shown(winScreen_.get());
  s.lost = shown(lossScreen_.get());
  // The KO band is enough by itself, so decided can be true while won and lost are both still
  // false. playFight relies on this to note the deciding frame.
  s.decided = s.won || s.lost || shown(koBand_.get());
  if (!everything) return s;
  for (std::size_t i = 0; i < kActionCount; ++i) {
    const ButtonParts& parts = buttons_[i];
    Button* b = parts.button.get();
    bool ready = s.controlsUp && b && b->interactable && b->gameObject().activeInHierarchy();
    // A ring filled to 0.6 means the action is still cooling down. A button without a ring skips
    // this test.
    if (ready)
      if (Image* ring = parts.ring.get()) ready = ring->fillAmount >= 1;
    // A cost text that is showing and not empty blocks the action. A hidden or empty one, or none
    // at all, leaves it ready.
    if (ready)
      if (Text* cost = parts.cost.get()) ready = !shown(&cost->gameObject()) || cost->text.empty();
    s.ready[i] = ready;
  }
  return s;
}

}  // namespace sky::sim
