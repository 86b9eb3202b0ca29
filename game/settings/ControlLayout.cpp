#include "game/settings/ControlLayout.hpp"

#include <algorithm>
#include <limits>
#include <optional>

namespace sky {

namespace {

constexpr std::size_t kStick = static_cast<std::size_t>(LayoutControl::Stick);
// Rounding in the scales leaves edges a hair apart or a hair over; that much is no overlap.
constexpr float kSlack = 0.5f;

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

// The stock buttons grow and shrink as one cluster from the safe area's corner under the thumb,
// so the gaps between them scale too and bigger buttons never pile onto each other.
Rect scaledFromCorner(Rect r, float k) {
  const Vec2 corner{kSafeArea.x + kSafeArea.w, kSafeArea.y + kSafeArea.h};
  return {corner.x - (corner.x - r.x) * k, corner.y - (corner.y - r.y) * k, r.w * k, r.h * k};
}

bool insideSafeArea(Rect r) {
  return r.x >= kSafeArea.x - kSlack && r.y >= kSafeArea.y - kSlack &&
         r.x + r.w <= kSafeArea.x + kSafeArea.w + kSlack &&
         r.y + r.h <= kSafeArea.y + kSafeArea.h + kSlack;
}

float area(Rect r) {
  return r.w * r.h;
}

// The place nearest `want` inside the safe area where a button of its size overlaps none of
// `taken`. The candidates are its own place and every spot that lines up with the safe area's
// edges or sits a gap beside a taken control: if any free spot exists, one of those is free.
std::optional<Rect> clearOf(Rect want, const std::vector<Rect>& taken) {
  auto fits = [&](Rect r) {
    if (!insideSafeArea(r)) return false;
    return std::none_of(taken.begin(), taken.end(), [&](Rect t) { return overlaps(r, t); });
  };
  if (fits(want)) return want;
  std::vector<float> xs{want.x, kSafeArea.x, kSafeArea.x + kSafeArea.w - want.w};
  std::vector<float> ys{want.y, kSafeArea.y, kSafeArea.y + kSafeArea.h - want.h};
  for (const Rect& t : taken) {
    xs.push_back(t.x - kControlGap - want.w);
    xs.push_back(t.x + t.w + kControlGap);
    ys.push_back(t.y - kControlGap - want.h);
    ys.push_back(t.y + t.h + kControlGap);
  }
  std::optional<Rect> best;
  float bestCost = std::numeric_limits<float>::max();
  for (float x : xs)
    for (float y : ys) {
      const Rect r{x, y, want.w, want.h};
      const float dx = x - want.x, dy = y - want.y;
      const float cost = dx * dx + dy * dy;
      if (cost < bestCost && fits(r)) {
        best = r;
        bestCost = cost;
      }
    }
  return best;
}

// A button where it is wanted or the nearest free place; where its size leaves no room at all
// (a layout grown for another button size, an older game's file) it shrinks a step at a time,
// never below the smallest a thumb can hit. Only with no room even then does it stay, overlapping.
// Places still to be settled (`ahead`) are kept clear too where that costs nothing but distance,
// so one push does not set off a row of them.
Rect roomFor(Rect want, const std::vector<Rect>& taken, const std::vector<Rect>& ahead = {}) {
  if (!ahead.empty()) {
    std::vector<Rect> both = taken;
    both.insert(both.end(), ahead.begin(), ahead.end());
    if (std::none_of(taken.begin(), taken.end(), [&](Rect t) { return overlaps(want, t); }))
      return want;
    if (auto r = clearOf(want, both)) return *r;
  }
  if (auto r = clearOf(want, taken)) return *r;
  for (float k = 0.9f; k > 0; k -= 0.1f) {
    const float w = std::max(want.w * k, kMinControlPx), h = std::max(want.h * k, kMinControlPx);
    const Vec2 c = want.centre();
    if (auto r = clearOf({c.x - w / 2, c.y - h / 2, w, h}, taken)) return *r;
    if (w <= kMinControlPx && h <= kMinControlPx) break;
  }
  return want;
}

// The stick area without the side `b` covers: of the four parts beside the button, the largest
// that keeps the stick's smallest size. False when none does.
bool giveWay(Rect& stick, Rect b) {
  const float left = b.x - kControlGap - stick.x;
  const float right = stick.x + stick.w - (b.x + b.w + kControlGap);
  const float top = b.y - kControlGap - stick.y;
  const float bottom = stick.y + stick.h - (b.y + b.h + kControlGap);
  const Rect parts[] = {{stick.x, stick.y, left, stick.h},
                        {stick.x + stick.w - right, stick.y, right, stick.h},
                        {stick.x, stick.y, stick.w, top},
                        {stick.x, stick.y + stick.h - bottom, stick.w, bottom}};
  const Rect* best = nullptr;
  for (const Rect& p : parts)
    if (p.w >= kMinStickPx && p.h >= kMinStickPx && (!best || area(p) > area(*best))) best = &p;
  if (!best) return false;
  stick = *best;
  return true;
}

}  // namespace

bool overlaps(Rect a, Rect b) {
  const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
  const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
  return w > kSlack && h > kSlack;
}

std::string_view layoutName(LayoutControl c) {
  return c == LayoutControl::Stick ? "Stick area" : controlRow(layoutRow(c).action).action;
}

Rect keptInside(Rect r, LayoutControl c) {
  const float low = smallest(c);
  r.w = std::clamp(r.w, low, kSafeArea.w);
  r.h = std::clamp(r.h, low, kSafeArea.h);
  r.x = std::clamp(r.x, kSafeArea.x, kSafeArea.x + kSafeArea.w - r.w);
  r.y = std::clamp(r.y, kSafeArea.y, kSafeArea.y + kSafeArea.h - r.h);
  return r;
}

LayoutRects placedLayout(const Settings& s) {
  LayoutRects out{};
  for (std::size_t i = 0; i < kLayoutCount; ++i) {
    const auto c = static_cast<LayoutControl>(i);
    const Rect& placed = s.layout[i];
    const bool stock = placed == kLayout[i].place;
    const float k = sizeFactor(s, c);
    Rect r = stock && i != kStick ? scaledFromCorner(placed, k) : scaled(placed, k);
    if (s.leftHanded) r = mirrored(r);
    out[i] = stock && i == kStick ? r : keptInside(r, c);
  }
  return out;
}

LayoutRects shownLayout(const Settings& s, LayoutControl held) {
  LayoutRects out = placedLayout(s);
  const auto first = static_cast<std::size_t>(held);
  const bool stickHeld = first == kStick;
  std::vector<Rect> taken;
  std::array<bool, kLayoutCount> settled{};
  auto settle = [&](std::size_t i, bool moveIt) {
    if (moveIt) {
      std::vector<Rect> ahead;
      for (std::size_t j = 0; j < kLayoutCount; ++j)
        if (j != i && !settled[j]) ahead.push_back(out[j]);
      out[i] = roomFor(out[i], taken, ahead);
    }
    taken.push_back(out[i]);
    settled[i] = true;
  };
  if (first < kLayoutCount) settle(first, false);
  for (std::size_t i = 0; i < kLayoutCount; ++i)
    if (i != first && i != kStick) settle(i, true);
  if (stickHeld) return out;

  // The stick gives way to each button on it in turn, in table order (so the same buttons always
  // leave it the same area); a button it cannot give way to (the stick
  // would drop under its smallest size) moves off it instead, unless the player holds it there.
  Rect& stick = out[kStick];
  std::vector<std::size_t> stays;  // held on the stick, or with no room anywhere else
  for (std::size_t round = 0; round < 4 * kLayoutCount; ++round) {
    std::size_t on = kLayoutCount;
    for (std::size_t i = 0; i < kLayoutCount; ++i)
      if (i != kStick && overlaps(stick, out[i]) &&
          std::find(stays.begin(), stays.end(), i) == stays.end()) {
        on = i;
        break;
      }
    if (on == kLayoutCount) break;
    if (giveWay(stick, out[on])) continue;
    std::vector<Rect> others{stick};
    for (std::size_t i = 0; i < kLayoutCount; ++i)
      if (i != on && i != kStick) others.push_back(out[i]);
    const Rect moved = on == first ? out[on] : roomFor(out[on], others);
    if (moved == out[on])
      stays.push_back(on);  // the overlap stays for the player to see
    else
      out[on] = moved;
  }
  return out;
}

Rect shownRect(const Settings& s, LayoutControl c) {
  const auto i = static_cast<std::size_t>(c);
  if (i >= kLayoutCount) return {};
  return shownLayout(s)[i];
}

std::vector<std::pair<LayoutControl, LayoutControl>> overlapping(const LayoutRects& shown) {
  std::vector<std::pair<LayoutControl, LayoutControl>> out;
  for (std::size_t a = 0; a < kLayoutCount; ++a)
    for (std::size_t b = a + 1; b < kLayoutCount; ++b)
      if (overlaps(shown[a], shown[b]))
        out.emplace_back(static_cast<LayoutControl>(a), static_cast<LayoutControl>(b));
  return out;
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
