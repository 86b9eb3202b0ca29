#include "game/settings/LayoutEditor.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/settings/GameSettings.hpp"

namespace sky {

namespace {
// Exact comparison is enough: the draft starts as a copy of the settings in force, so untouched
// places match to the bit.
bool sameLayout(const Settings& a, const Settings& b) {
  for (std::size_t i = 0; i < kLayoutCount; ++i) {
    const Rect x = a.layout[i], y = b.layout[i];
    if (x.x != y.x || x.y != y.y || x.w != y.w || x.h != y.h) return false;
  }
  return true;
}
}  // namespace

const MethodTable& LayoutEditor::methodTable() {
  static const MethodTable table = Methods<LayoutEditor>("LayoutEditor")
                                       .add("LayoutNext", &LayoutEditor::LayoutNext)
                                       .add("LayoutPrevious", &LayoutEditor::LayoutPrevious)
                                       .add("LayoutLeft", &LayoutEditor::LayoutLeft)
                                       .add("LayoutRight", &LayoutEditor::LayoutRight)
                                       .add("LayoutUp", &LayoutEditor::LayoutUp)
                                       .add("LayoutDown", &LayoutEditor::LayoutDown)
                                       .add("LayoutBigger", &LayoutEditor::LayoutBigger)
                                       .add("LayoutSmaller", &LayoutEditor::LayoutSmaller)
                                       .add("SaveLayout", &LayoutEditor::SaveLayout)
                                       .add("ResetLayout", &LayoutEditor::ResetLayout)
                                       .add("CloseLayout", &LayoutEditor::CloseLayout)
                                       .add("Grab", &LayoutEditor::Grab)
                                       .build();
  return table;
}

namespace {

const Color kOverlapRed = Color::rgb(230, 50, 50, 220);
constexpr float kNameRoom = 36;  // the least height a control's name is shown in

}  // namespace

void LayoutEditor::settle() {
  const LayoutRects shown = view();
  const LayoutRects placed = placedLayout(draft_);
  std::vector<std::size_t> moved;
  // The stick area only gives way where it is shown; what is stored is where the player put it.
  for (std::size_t i = 1; i < kLayoutCount; ++i)
    if (!(shown[i] == placed[i])) {
      placeShown(draft_, static_cast<LayoutControl>(i), shown[i]);
      moved.push_back(i);
    }
  // Each language words the sentence round the controls' names (values of their own).
  const auto name = [&](std::size_t n) {
    return std::string(layoutName(static_cast<LayoutControl>(moved[n])));
  };
  if (moved.empty())
    place();
  else if (moved.size() == 1)
    place("{0} moved aside to make room", {name(0)});
  else if (moved.size() == 2)
    place("{0} and {1} moved aside to make room", {name(0), name(1)});
  else
    place("{0} controls moved aside to make room", {std::to_string(moved.size())});
}

void LayoutEditor::open(GameObject* returnTo) {
  returnTo_ = returnTo;
  draft_ = GameSettings::get();
  dragging_ = Drag::None;
  held_ = LayoutControl::kCount;
  // The editor has the screen to itself: whatever layers were up step aside, so a press lands
  // on a control and not on a menu button underneath.
  hidden_.clear();
  for (const auto& o : engine().objects())
    if (!o->destroyed() && !o->parent() && o.get() != layer.get() && o->get<Canvas>() &&
        o->activeSelf()) {
      o->setActive(false);
      hidden_.emplace_back(o.get());
    }
  if (GameObject* l = layer.get()) l->setActive(true);
  place();
}

void LayoutEditor::nudge(float dx, float dy, float grow) {
  const int i = selected_;
  Rect r = shown(i);
  held_ = static_cast<LayoutControl>(i);
  r.x += dx - grow;
  r.y += dy - grow;
  r.w += 2 * grow;
  r.h += 2 * grow;
  placeShown(draft_, static_cast<LayoutControl>(i), r);
  settle();
}

void LayoutEditor::LayoutNext() {
  selected_ = (selected_ + 1) % static_cast<int>(kLayoutCount);
  place();
}
void LayoutEditor::LayoutPrevious() {
  // The count is added first because % keeps the sign in C++: from 0 this gives (0 + 10 - 1) % 10
  // = 9, the last control, where -1 % 10 would give -1.
  selected_ = (selected_ + static_cast<int>(kLayoutCount) - 1) % static_cast<int>(kLayoutCount);
  place();
}
void LayoutEditor::LayoutLeft() {
  nudge(-kStep, 0, 0);
}
void LayoutEditor::LayoutRight() {
  nudge(kStep, 0, 0);
}
void LayoutEditor::LayoutUp() {
  nudge(0, -kStep, 0);
}
void LayoutEditor::LayoutDown() {
  nudge(0, kStep, 0);
}
void LayoutEditor::LayoutBigger() {
  nudge(0, 0, kGrow);
}
void LayoutEditor::LayoutSmaller() {
  nudge(0, 0, -kGrow);
}

void LayoutEditor::SaveLayout() {
  // Only where no room was left can two controls still overlap.
  const auto clash = overlapping(view());
  if (!clash.empty()) {
    place();
    if (Text* t = hint.get())
      t->compose("Not saved: {0} and {1} overlap", {std::string(layoutName(clash.front().first)),
                                                    std::string(layoutName(clash.front().second))});
    return;
  }
  const Settings saved = draft_;
  GameSettings::change([&](Settings& s) { s.layout = saved.layout; });
  warned_ = false;
  if (Text* t = hint.get()) t->text = "Saved for the fight";
}

void LayoutEditor::ResetLayout() {
  resetLayout(draft_);
  held_ = LayoutControl::kCount;
  place();
}

void LayoutEditor::CloseLayout() {
  // Moved controls are not dropped on one press: the first says so, the second closes.
  if (!sameLayout(draft_, GameSettings::get()) && !warned_) {
    // place() clears this flag, so an edit made after the warning brings the warning again.
    warned_ = true;
    if (Text* t = hint.get()) t->text = "Not saved: close again to drop";
    return;
  }
  warned_ = false;
  dragging_ = Drag::None;
  if (GameObject* l = layer.get()) l->setActive(false);
  for (const auto& o : hidden_)
    if (GameObject* g = o.get()) g->setActive(true);
  hidden_.clear();
  // The settings panel switches its layer off before calling open(), so that layer is not in
  // hidden_ and is brought back here.
  if (GameObject* back = returnTo_.get()) back->setActive(true);
}

void LayoutEditor::Grab() {
  const VirtualJoystick* j = drag.get();
  if (!j) return;
  const Vec2 at = j->centre();
  // The topmost control under the press, the chosen one first (it is drawn over the rest).
  const LayoutRects v = view();
  int hit = -1;
  if (v[static_cast<std::size_t>(selected_)].contains(at)) hit = selected_;
  for (int i = static_cast<int>(kLayoutCount) - 1; hit < 0 && i >= 0; --i)
    if (v[static_cast<std::size_t>(i)].contains(at)) hit = i;
  if (hit < 0) return;
  selected_ = hit;
  held_ = static_cast<LayoutControl>(hit);
  grabbed_ = v[static_cast<std::size_t>(hit)];
  const bool corner =
      at.x > grabbed_.x + grabbed_.w - kCorner && at.y > grabbed_.y + grabbed_.h - kCorner;
  dragging_ = corner ? Drag::Resize : Drag::Move;
  place();
}

void LayoutEditor::update() {
  const VirtualJoystick* j = drag.get();
  if (dragging_ != Drag::None && (!j || !j->held())) {
    // Let go: the controls pushed aside stay where they went.
    dragging_ = Drag::None;
    settle();
  }
  if (GameObject* bar = toolbar.get()) bar->setActive(dragging_ == Drag::None);
  if (dragging_ == Drag::None) return;
  const Vec2 d = j->knob() - j->centre();
  Rect r = grabbed_;
  if (dragging_ == Drag::Move) {
    r.x += d.x;
    r.y += d.y;
  } else {
    // Buttons stay round: the larger pull sets both sides.
    const float grow = std::max(d.x, d.y);
    r.w += selected_ == 0 ? d.x : grow;
    r.h += selected_ == 0 ? d.y : grow;
  }
  placeShown(draft_, static_cast<LayoutControl>(selected_), r);
  place();
}

void LayoutEditor::place(const std::string& news, std::vector<std::string> values) {
  warned_ = false;
  const LayoutRects v = view();
  const auto clash = overlapping(v);
  std::array<bool, kLayoutCount> red{};
  for (const auto& [a, b] : clash) {
    red[static_cast<std::size_t>(a)] = true;
    red[static_cast<std::size_t>(b)] = true;
  }
  if (Text* t = hint.get()) {
    if (!clash.empty())
      t->compose("{0} overlaps {1}: no room to move it",
                 {std::string(layoutName(clash.front().first)),
                  std::string(layoutName(clash.front().second))});
    else
      t->compose(news.empty() ? "Drag a control; its corner resizes" : news, std::move(values));
  }
  for (std::size_t i = 0; i < kLayoutCount; ++i)
    if (GameObject* p = previews[i].get()) {
      const Rect r = v[i];
      p->get<UiRect>()->rect = r;
      // Children were laid out for the stock size; they follow the control's own.
      // The chosen control shows its smallest size in its middle: a name goes above it.
      const bool chosen = static_cast<int>(i) == selected_;
      const float side = !chosen ? 0 : i == 0 ? kMinStickPx : kMinControlPx;
      for (GameObject* ch : p->children()) {
        auto* cr = ch->get<UiRect>();
        if (ch->name == "Icon") cr->rect = Rect{r.w * 0.2f, r.h * 0.2f, r.w * 0.6f, r.h * 0.6f};
        if (ch->name == "Name") {
          cr->rect = Rect{0, 0, r.w, chosen ? (r.h - side) / 2 : r.h};
          ch->setActive(cr->rect.h >= kNameRoom);
        }
      }
      if (auto* img = p->get<Image>()) {
        if (!coloursKept_) colours_[i] = img->color;
        img->color = red[i] ? kOverlapRed : colours_[i];
        img->cornerRadius = i == 0 ? 24 : r.w / 2;
      }
    }
  coloursKept_ = true;
  const Rect r = v[static_cast<std::size_t>(selected_)];
  const bool stick = selected_ == 0;
  if (GameObject* s = selection.get()) {
    s->get<UiRect>()->rect = Rect{r.x - 6, r.y - 6, r.w + 12, r.h + 12};
    s->get<Image>()->cornerRadius = stick ? 30 : r.w / 2 + 6;
  }
  if (GameObject* m = minimum.get()) {
    // The smallest the chosen control may be, drawn in its middle.
    const float side = stick ? kMinStickPx : kMinControlPx;
    m->get<UiRect>()->rect = Rect{r.x + (r.w - side) / 2, r.y + (r.h - side) / 2, side, side};
    m->get<Image>()->cornerRadius = stick ? 12 : side / 2;
    for (GameObject* ch : m->children()) ch->get<UiRect>()->rect = Rect{0, 0, side, side};
  }
  if (GameObject* h = handle.get())
    h->get<UiRect>()->rect = Rect{r.x + r.w - 30, r.y + r.h - 30, 30, 30};
  if (Text* t = caption.get()) {
    // The control's name is a value: every language words it as its own.
    t->compose("{0}  {1} x {2}", {std::string(layoutName(static_cast<LayoutControl>(selected_))),
                                  std::to_string(static_cast<int>(r.w + 0.5f)),
                                  std::to_string(static_cast<int>(r.h + 0.5f))});
  }
}

void LayoutEditor::inspect(nlohmann::json& f) const {
  f["selected"] = std::string(layoutRow(static_cast<LayoutControl>(selected_)).name);
  const LayoutRects v = view();
  const Rect r = v[static_cast<std::size_t>(selected_)];
  f["rect"] = {r.x, r.y, r.w, r.h};
  nlohmann::json clash = nlohmann::json::array();
  for (const auto& [a, b] : overlapping(v))
    clash.push_back({std::string(layoutRow(a).name), std::string(layoutRow(b).name)});
  f["overlapping"] = clash;
}

}  // namespace sky
