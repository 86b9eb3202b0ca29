#pragma once
// "Does any text leave its box?" for whatever a scene shows now: every shown Text widget is
// measured with the fonts the canvas draws with (Offscreen::textSize) and placed as the canvas
// places it (aligned in its rectangle, shrunk to the rectangle's width when too long, centred
// up and down). A problem is reported when a text
//   - leaves the face of the widget it sits on (the nearest shown ancestor with a picture, a
//     panel or a button face; a picture's face is where its pixels are, not its rectangle) or
//     the screen,
//   - overlaps another shown text, or
//   - overlaps a small picture drawn on the same face (an icon, a tick, a padlock).
// What is drawn later covers is not part of the picture the player reads: a text wholly under
// a panel drawn after it (a dialog's frame over the menu, a shade of at least half opacity, a
// locked page's veil, a backdrop) is not checked, and where two texts meet under such a panel
// they do not meet on screen. Widgets are drawn as the renderer draws them: by their canvas's
// sort order, then in creation order.
// Everything is in the 1280 x 768 layout; `scale` is the letterbox's (fitLetterbox) for a
// window of another size, where the canvas draws the words at their size times the scale,
// rounded to whole pixels, so they measure a little differently.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/platform/sdl/Offscreen.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/Pictures.hpp"
#include "engine/render/SpriteRegistry.hpp"
#include "engine/ui/UiSystem.hpp"
#include "engine/ui/Widgets.hpp"

namespace sky::test {

// An offscreen screen with the fonts the game draws with, for measuring words (a failure is
// reported when it cannot be made or has no fonts).
inline std::unique_ptr<Offscreen> screenWithFonts() {
  std::string error;
  auto screen = createOffscreen(error);
  EXPECT_TRUE(screen && screen->hasFonts()) << error << " (the DejaVu fonts must be installed)";
  return screen;
}

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool empty() const { return x1 <= x0 || y1 <= y0; }
  Box inset(float d) const { return {x0 + d, y0 + d, x1 - d, y1 - d}; }
  bool inside(const Box& o, float slack) const {
    return x0 >= o.x0 - slack && y0 >= o.y0 - slack && x1 <= o.x1 + slack && y1 <= o.y1 + slack;
  }
  // Overlap deeper than `slack` pixels both ways.
  bool overlaps(const Box& o, float slack) const {
    return std::min(x1, o.x1) - std::max(x0, o.x0) > slack &&
           std::min(y1, o.y1) - std::max(y0, o.y0) > slack;
  }
  std::string str() const {
    std::ostringstream s;
    s << "[" << x0 << ", " << y0 << " .. " << x1 << ", " << y1 << "]";
    return s.str();
  }
};

inline Box boxOf(const Rect& r) {
  return {r.x, r.y, r.x + r.w, r.y + r.h};
}

// Where a shown text's letters are, as the canvas draws them.
struct PlacedText {
  const GameObject* object = nullptr;
  std::string text;
  int drawn = 0;  // its place in the interface's drawing order
  Box rect;       // its widget's rectangle
  Box ink;        // the letters (the picture of the text less the empty line top)
  float fit = 1;  // < 1: shrunk by the canvas to fit its rectangle's width
};

class TextBoxes {
 public:
  explicit TextBoxes(Offscreen& screen, float scale = 1) : screen_(screen), scale_(scale) {}

  // Layers whose own texts are checked elsewhere (the running fight's HUD under a fight's
  // panels): a problem is reported only when a text outside them takes part in it.
  void leaveAlone(std::vector<std::string> layers) { leftAlone_ = std::move(layers); }

  // How wide a line is at `size` (layout pixels), in the face the canvas draws it with.
  float width(const std::string& text, float size, bool bold = true) {
    return screen_.textSize(text, std::round(size * scale_), bold).x / scale_;
  }

  std::vector<PlacedText> place(Engine& engine) {
    order(engine);
    std::vector<PlacedText> out;
    for (const auto& o : engine.objects()) {
      const Text* t = o->get<Text>();
      const UiRect* ui = o->get<UiRect>();
      if (!t || !ui || !t->enabled() || t->text.empty() || !shown(*o)) continue;
      if (t->color.a <= 0.01f) continue;
      const Rect r = ui->screenRect();
      const float pixels = std::round(t->size * scale_);
      const std::string words = engine.ui().shown(*t);
      const Vec2 size = screen_.textSize(words, pixels, t->bold) * (1 / scale_);
      PlacedText p;
      p.object = o.get();
      p.drawn = drawn_.at(o.get());
      p.text = words;
      p.rect = boxOf(r);
      p.fit = size.x > r.w && r.w > 0 ? r.w / size.x : 1.f;
      const float w = size.x * p.fit, h = size.y * p.fit;
      const float x = t->align == Text::Align::Left    ? r.x
                      : t->align == Text::Align::Right ? r.x + r.w - w
                                                       : r.x + (r.w - w) / 2;
      const float y = r.y + (r.h - h) / 2;
      // A line's picture starts with the font's room above its capitals (about a fifth of the
      // em in DejaVu); the letters proper start below it.
      p.ink = {x, y + 0.18f * t->size * p.fit, x + w, y + h};
      out.push_back(p);
    }
    return out;
  }

  // Every problem, one line each, naming the texts.
  std::vector<std::string> problems(Engine& engine) {
    std::vector<std::string> out;
    std::vector<PlacedText> texts = place(engine);
    std::erase_if(texts, [this](const PlacedText& t) { return covered(t.ink, t.drawn); });
    const Box screen{0, 0, kScreenWidth, kScreenHeight};
    for (const PlacedText& t : texts) {
      if (isLeftAlone(*t.object)) continue;
      const std::string name = label(t);
      if (!t.ink.inside(screen, 0.5f)) out.push_back(name + " leaves the screen");
      if (const GameObject* face = faceOf(*t.object)) {
        const Box f = faceBox(*face).inset(kFaceMargin);
        if (!t.ink.inside(f, kSlack))
          out.push_back(name + " at " + t.ink.str() + " leaves the face of '" + face->name + "' " +
                        f.str());
        // The small pictures on the same face.
        for (const GameObject* pic : picturesOn(engine, *face, *t.object)) {
          const Box b = faceBox(*pic);
          if (t.ink.overlaps(b, kSlack) && !(underlay(*pic) && drawn_.at(pic) < t.drawn))
            out.push_back(name + " at " + t.ink.str() + " is covered by the picture '" + pic->name +
                          "' " + b.str());
        }
      }
    }
    for (std::size_t i = 0; i < texts.size(); ++i)
      for (std::size_t j = i + 1; j < texts.size(); ++j)
        if ((!isLeftAlone(*texts[i].object) || !isLeftAlone(*texts[j].object)) &&
            texts[i].ink.overlaps(texts[j].ink, kSlack) &&
            !covered(meet(texts[i].ink, texts[j].ink), std::min(texts[i].drawn, texts[j].drawn)))
          out.push_back(label(texts[i]) + " overlaps " + label(texts[j]));
    return out;
  }

  // The box of a picture's pixels (alpha at least half), or its rectangle for panels, faces
  // and backgrounds.
  Box faceBox(const GameObject& o) {
    const Rect r = o.get<UiRect>()->screenRect();
    const Image* img = o.get<Image>();
    if (!img || !img->enabled() || img->sprite.empty() || !isSpriteName(img->sprite) ||
        r.w * r.h >= kScreenWidth * kScreenHeight * 0.5f)
      return boxOf(r);
    const auto key = std::make_tuple(img->sprite, static_cast<int>(std::lround(r.w)),
                                     static_cast<int>(std::lround(r.h)));
    auto it = inkBoxes_.find(key);
    if (it == inkBoxes_.end()) {
      PictureSpec spec;
      spec.kind = PictureSpec::Kind::Sprite;
      spec.name = img->sprite;
      spec.width = std::get<1>(key);
      spec.height = std::get<2>(key);
      const Picture pic = rasterizePicture(spec);
      Box b{1e9f, 1e9f, -1e9f, -1e9f};
      for (int y = 0; y < pic.height; ++y)
        for (int x = 0; x < pic.width; ++x)
          if ((pic.at(x, y) >> 24) >= 128) {
            b.x0 = std::min(b.x0, static_cast<float>(x));
            b.y0 = std::min(b.y0, static_cast<float>(y));
            b.x1 = std::max(b.x1, static_cast<float>(x + 1));
            b.y1 = std::max(b.y1, static_cast<float>(y + 1));
          }
      if (b.empty()) b = {};
      it = inkBoxes_.emplace(key, b).first;
    }
    const Box& b = it->second;
    return {r.x + b.x0, r.y + b.y0, r.x + b.x1, r.y + b.y1};
  }

 private:
  static constexpr float kSlack = 1;       // pixels of rounding forgiven
  static constexpr float kFaceMargin = 3;  // a face's outline is not room for letters

  static bool shown(const GameObject& o) { return !o.destroyed() && o.activeInHierarchy(); }

  bool isLeftAlone(const GameObject& o) const {
    for (const GameObject* p = &o; p; p = p->parent())
      if (std::find(leftAlone_.begin(), leftAlone_.end(), p->name) != leftAlone_.end()) return true;
    return false;
  }

  static Box meet(const Box& a, const Box& b) {
    return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
  }

  static int canvasOrder(const GameObject& o) {
    for (const GameObject* p = &o; p; p = p->parent())
      if (const auto* c = p->get<Canvas>()) return c->sortOrder;
    return 0;
  }

  // The drawing order of every shown widget, and the panels that hide what is drawn before
  // them: plain panels and backdrops at least half opaque.
  void order(Engine& engine) {
    std::vector<std::pair<int, const GameObject*>> items;
    for (const auto& o : engine.objects())
      if (shown(*o) && o->get<UiRect>()) items.emplace_back(canvasOrder(*o), o.get());
    std::stable_sort(items.begin(), items.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    drawn_.clear();
    covers_.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
      const GameObject& o = *items[i].second;
      drawn_[&o] = static_cast<int>(i);
      const Image* img = o.get<Image>();
      if (!img || !img->enabled() || img->color.a < 0.5f) continue;
      if (!img->sprite.empty() && !isBackdrop(img->sprite)) continue;
      if (img->fill != Image::Fill::None && img->fillAmount < 1) continue;
      covers_.push_back({static_cast<int>(i), boxOf(o.get<UiRect>()->screenRect())});
    }
  }

  // Whether a panel drawn after place `drawn` hides all of `b`.
  bool covered(const Box& b, int drawn) const {
    for (const Cover& c : covers_)
      if (c.drawn > drawn && b.inside(c.box, 0)) return true;
    return false;
  }

  static std::string label(const PlacedText& t) {
    return "'" + t.object->name + "' (\"" + t.text + "\")";
  }

  static bool drawsFace(const GameObject& o) {
    if (!o.get<UiRect>()) return false;
    const Image* img = o.get<Image>();
    const Button* b = o.get<Button>();
    return (img && img->enabled() && img->color.a > 0.01f) || (b && b->enabled());
  }

  // The nearest shown ancestor that draws something under the text (a whole-screen layer's
  // background is no face: the screen check covers it).
  static const GameObject* faceOf(const GameObject& text) {
    for (const GameObject* p = text.parent(); p; p = p->parent()) {
      if (!drawsFace(*p)) continue;
      const Rect r = p->get<UiRect>()->screenRect();
      if (r.w >= kScreenWidth && r.h >= kScreenHeight) return nullptr;
      return p;
    }
    return nullptr;
  }

  // A translucent picture (a glow, a selection halo) drawn before a text lies under its letters
  // like a background, not over them as an icon would.
  static bool underlay(const GameObject& pic) { return pic.get<Image>()->color.a < 0.75f; }

  static bool isAncestor(const GameObject& a, const GameObject& of) {
    for (const GameObject* p = of.parent(); p; p = p->parent())
      if (p == &a) return true;
    return false;
  }

  // Shown pictures drawn by a sprite under `face` that are no ancestor of the text.
  static std::vector<const GameObject*> picturesOn(Engine& engine, const GameObject& face,
                                                   const GameObject& text) {
    std::vector<const GameObject*> out;
    for (const auto& o : engine.objects()) {
      if (o.get() == &face || !shown(*o) || !isAncestor(face, *o) || isAncestor(*o, text)) continue;
      const Image* img = o->get<Image>();
      if (img && img->enabled() && !img->sprite.empty() && img->color.a > 0.01f &&
          isSpriteName(img->sprite) && !isBackdrop(img->sprite))
        out.push_back(o.get());
    }
    return out;
  }

  Offscreen& screen_;
  float scale_;
  std::vector<std::string> leftAlone_;
  std::map<const GameObject*, int> drawn_;
  struct Cover {
    int drawn;
    Box box;
  };
  std::vector<Cover> covers_;
  std::map<std::tuple<std::string, int, int>, Box> inkBoxes_;
};

}  // namespace sky::test
