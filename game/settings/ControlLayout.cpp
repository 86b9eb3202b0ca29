#include "game/settings/ControlLayout.hpp"

#include <algorithm>

namespace sky {

namespace {

float smallest(LayoutControl c) {
  return c == LayoutControl::Stick ? kMinStickPx : kMinControlPx;
}

float sizeFactor(const Settings& s, LayoutControl c) {
  // The stick's area is where a thumb may land, not a thing to hit: the size leaves it alone.
  return c == LayoutControl::Stick ? 1.f : s.controlSize / 100.f;
}

Rect mirrored(Rect r) {
  r.x = kScreenWidth - r.x - r.w;
  return r;
}

Rect scaled(Rect r, float k) {
  const Vec2 c = r.centre();
  r.w *= k;
  r.h *= k;
  r.x = c.x - r.w / 2;
  r.y = c.y - r.h / 2;
  return r;
}

}  // namespace

Rect keptInside(Rect r, LayoutControl c) {
  const float low = smallest(c);
  r.w = std::clamp(r.w, low, kSafeArea.w);
  r.h = std::clamp(r.h, low, kSafeArea.h);
  r.x = std::clamp(r.x, kSafeArea.x, kSafeArea.x + kSafeArea.w - r.w);
  r.y = std::clamp(r.y, kSafeArea.y, kSafeArea.y + kSafeArea.h - r.h);
  return r;
}

Rect shownRect(const Settings& s, LayoutControl c) {
  const auto i = static_cast<std::size_t>(c);
  if (i >= kLayoutCount) return {};
  Rect r = scaled(s.layout[i], sizeFactor(s, c));
  if (s.leftHanded) r = mirrored(r);
  // The stock stick area reaches the screen's edges (a thumb may start anywhere there); only
  // a moved or resized one is held inside the safe area.
  const Rect stock = kLayout[i].place;
  const Rect& placed = s.layout[i];
  const bool stockStick = c == LayoutControl::Stick && placed.x == stock.x && placed.y == stock.y &&
                          placed.w == stock.w && placed.h == stock.h;
  return stockStick ? r : keptInside(r, c);
}

void placeShown(Settings& s, LayoutControl c, Rect shown) {
  const auto i = static_cast<std::size_t>(c);
  if (i >= kLayoutCount) return;
  Rect r = keptInside(shown, c);
  if (s.leftHanded) r = mirrored(r);
  s.layout[i] = scaled(r, 1.f / sizeFactor(s, c));
}

void resetLayout(Settings& s) {
  for (std::size_t i = 0; i < kLayoutCount; ++i) s.layout[i] = kLayout[i].place;
}

}  // namespace sky
