#pragma once
// Where the fight's on-screen controls sit: the stock places (thumbs at rest on a phone held
// sideways: stick bottom left, actions bottom right), and the rules a placed control keeps: inside
// the safe area, never under the smallest size a thumb can hit.

#include <array>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/ui/Widgets.hpp"
#include "game/core/Controls.hpp"
#include "game/settings/Settings.hpp"

namespace sky {

// 48 dp at a phone's density: a 1080-pixel-high screen at about 420 dpi shows the 768 rows of
// the layout 1.41 pixels each, and 48 dp there is 126 pixels, 90 rows of ours.
inline constexpr float kMinControlPx = 90;
// The band round the edges kept free of controls: rounded corners and the camera notch.
inline constexpr float kSafeInset = 16;
inline constexpr Rect kSafeArea{kSafeInset, kSafeInset, kScreenWidth - 2 * kSafeInset,
                                kScreenHeight - 2 * kSafeInset};
// The stick's touch area is an area, not a button: it may be large, and not smaller than this.
inline constexpr float kMinStickPx = 200;

struct LayoutRow {
  LayoutControl control;  // the key: rows follow LayoutControl
  Control action;         // its row in the controls table (the stick: MoveLeft)
  std::string_view name;  // the object the fight builds for it
  Rect place;             // the stock place, right-handed, 100 %
};

// The stock places are the ones the fight was laid out with from the start.
// clang-format off
inline constexpr LayoutRow kLayout[] = {
    // control                     action                  name             place
    {LayoutControl::Stick,         Control::MoveLeft,      "JoyStick",      {0,    240, 620, 528}},
    {LayoutControl::Attack,        Control::Attack,        "Attack",        {1080, 580, 170, 170}},
    {LayoutControl::Dash,          Control::Dash,          "Dash",          {950,  650, 100, 100}},
    {LayoutControl::Guard,         Control::Guard,         "Guard",         {830,  650, 100, 100}},
    {LayoutControl::Skill1,        Control::Skill1,        "Skill_1",       {1010, 455, 100, 100}},
    {LayoutControl::Skill2,        Control::Skill2,        "Skill_2",       {895,  510, 100, 100}},
    {LayoutControl::Skill3,        Control::Skill3,        "Skill_3",       {780,  545, 100, 100}},
    {LayoutControl::Charge,        Control::Charge,        "Charge",        {1160, 462, 100, 100}},
    {LayoutControl::Transform,     Control::Transform,     "Transform",     {1160, 330, 100, 100}},
    {LayoutControl::SpecialCombo,  Control::SpecialCombo,  "Special_Combo", {1040, 330, 100, 100}},
};
// clang-format on
static_assert(std::size(kLayout) == kLayoutCount);

constexpr bool layoutInOrder() {
  for (std::size_t i = 0; i < std::size(kLayout); ++i)
    if (kLayout[i].control != static_cast<LayoutControl>(i)) return false;
  return true;
}
static_assert(layoutInOrder(), "kLayout rows follow LayoutControl");

inline const LayoutRow& layoutRow(LayoutControl c) {
  const auto i = static_cast<std::size_t>(c);
  return i < std::size(kLayout) ? kLayout[i] : kLayout[0];
}

// The room kept between two controls that had to be moved apart.
inline constexpr float kControlGap = 8;

using LayoutRects = std::array<Rect, kLayoutCount>;

// Two controls overlap when they share more than an edge (a press there could be either).
bool overlaps(Rect a, Rect b);

// Where each control sits under the settings, before overlaps are settled: mirrored for the left
// hand, scaled by the control size (the stock cluster grows from its corner, a moved button
// round its own centre) and kept inside the safe area. The stock stick area reaches the screen's
// edges: a thumb may start anywhere there.
LayoutRects placedLayout(const Settings& s);
// What the fight and the editor show: the placed layout with every overlap settled. The control
// `held` (the one a player is moving; kCount for none) keeps its place; the buttons after it go
// in table order, each moved the least way clear of those already placed and kept inside the
// safe area; the stick area, an area and not a button, gives way to the buttons (it loses the
// side a button sits on, never below its smallest size) unless it is held. A layout that has no
// overlap comes out unchanged. Only where no room is left at all does an overlap remain.
LayoutRects shownLayout(const Settings& s, LayoutControl held = LayoutControl::kCount);
Rect shownRect(const Settings& s, LayoutControl c);
// The pairs of controls that still overlap, each pair once, lower row first.
std::vector<std::pair<LayoutControl, LayoutControl>> overlapping(const LayoutRects& shown);
// Stores a rectangle as the player sees it (after keeping it inside the safe area and at least
// the smallest size) as the control's place.
void placeShown(Settings& s, LayoutControl c, Rect shown);
// What the editor calls a control: "Stick area", "Attack", "Skill 1"...
std::string_view layoutName(LayoutControl c);
// Keeps a control's rectangle inside the safe area and at least its smallest size.
Rect keptInside(Rect r, LayoutControl c);
void resetLayout(Settings& s);

}  // namespace sky
