/*
 * Keeps a table of sprite names with their paint functions, guarded by a lock, and paints them by
 * name. The spinner is registered by the table itself, and its dot layout also serves the animated
 * version.
 */
#include "engine/render/SpriteRegistry.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace sky {

namespace {

struct Entry {
  SpriteFit fit;
  SpritePaint paint;
};

void paintSpinner(Painter& p, float, float) {
  for (const auto& d : spinnerDots({0, 0, 100, 100}, 0))
    p.circle(d.centre, d.radius, Paint::solid(Color{1, 1, 1, d.alpha}));
}

// The catalogue is filled once at start and then only read; the lock keeps a late
// registration (a second game started in the same process) from racing a draw.
struct Catalogue {
  std::mutex lock;
  std::map<std::string, Entry, std::less<>> entries;
  Catalogue() {
    entries.emplace(std::string(kSpinnerSprite), Entry{SpriteFit::Square, paintSpinner});
  }
};

// Built on first use, so a registration that runs during static initialisation finds it ready.
Catalogue& catalogue() {
  static Catalogue c;
  return c;
}

// A copy of the entry, so painting runs without the lock held.
bool find(std::string_view name, Entry* out) {
  Catalogue& c = catalogue();
  std::lock_guard<std::mutex> hold(c.lock);
  auto it = c.entries.find(name);
  if (it == c.entries.end()) return false;
  if (out) *out = it->second;
  return true;
}

}  // namespace

void registerSprite(std::string name, SpriteFit fit, SpritePaint paint) {
  Catalogue& c = catalogue();
  std::lock_guard<std::mutex> hold(c.lock);
  // Registering a name again replaces its earlier entry.
  c.entries.insert_or_assign(std::move(name), Entry{fit, std::move(paint)});
}

bool isSpriteName(std::string_view name) {
  return find(name, nullptr);
}

bool isBackdrop(std::string_view name) {
  Entry e;
  return find(name, &e) && e.fit == SpriteFit::Fill;
}

bool paintSprite(std::string_view name, Painter& p, float w, float h) {
  Entry e;
  // An entry registered with an empty paint function counts as not painted.
  if (!find(name, &e) || !e.paint) return false;
  if (e.fit == SpriteFit::Fill) {
    e.paint(p, w, h);
    return true;
  }
  const Affine outer = p.transform();
  // Square sprites are drawn in 100 units, scaled to the shorter side and centred: 200 by 100
  // gives a scale of 1 and an offset of 50. The caller's transform is restored afterwards.
  const float s = std::min(w, h) / 100.f;
  p.setTransform(outer * Affine::translate({(w - 100 * s) / 2, (h - 100 * s) / 2}) *
                 Affine::scaling(s, s));
  e.paint(p, 100, 100);
  p.setTransform(outer);
  return true;
}

std::vector<SpinnerDot> spinnerDots(Rect box, double seconds) {
  constexpr int kDots = 12;
  constexpr double kTurnsPerSecond = 1.0;
  const float size = std::min(box.w, box.h);
  const Vec2 c = box.centre();
  // At 0.25 seconds the lead is dot 3; dot 2 is then 1 behind and dot 4 is 11 behind.
  const int lead = static_cast<int>(std::floor(seconds * kTurnsPerSecond * kDots)) % kDots;
  std::vector<SpinnerDot> dots;
  for (int i = 0; i < kDots; ++i) {
    // Dot 0 sits at the top, a quarter turn back from the x axis.
    const float a = 2 * kPi * static_cast<float>(i) / kDots - kPi / 2;
    const int behind = (lead - i + kDots) % kDots;  // 0 = the bright one, then its tail
    // Dots shrink along the tail, and from 8 behind the alpha stays at its minimum of 0.18.
    dots.push_back({{c.x + size * 0.38f * std::cos(a), c.y + size * 0.38f * std::sin(a)},
                    size * (0.085f - 0.003f * static_cast<float>(behind)),
                    std::max(0.18f, 1.f - 0.11f * static_cast<float>(behind))});
  }
  return dots;
}

}  // namespace sky
