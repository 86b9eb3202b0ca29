#include "game/art/ShopArt.hpp"

#include "engine/render/Look.hpp"
#include "engine/render/SpriteRegistry.hpp"
#include "game/art/FighterFigure.hpp"
#include "game/art/Sprites.hpp"

namespace sky {

std::string figureSprite(const Look& look) {
  FigureStyle style;
  style.height = 2.2f;
  style.bulk = look.param("bulk", 1);
  style.hair = static_cast<int>(look.param("hair", 0));
  style.outfit = look.primary;
  style.skin = look.secondary;
  style.hairColor = look.accent;
  const float aura = look.param("aura", 0);
  const std::string name = "shop_figure_" + nameColour(style.outfit) + nameColour(style.skin) +
                           nameColour(style.hairColor) + "_" + std::to_string(style.hair) + "_" +
                           nameNumber(style.bulk, 2) + "_" + nameNumber(aura, 2);
  if (isSpriteName(name)) return name;
  registerSprite(name, SpriteFit::Square, [style, aura](Painter& p, float, float) {
    // Feet near the bottom of the design square, the figure about 80 units tall, facing the
    // page's centre (right), in the fight's standing pose.
    constexpr float kPxPerUnit = 36;
    const Vec2 feet{50, 95};
    if (aura > 0) {
      const float a = aura > 1 ? 1.f : aura;
      p.glow({50, 56}, 40, 52, style.hairColor.withAlpha(0.55f * a));
      p.glow({50, 56}, 26, 40, Color{1, 1, 1, 0.25f * a});
    }
    p.ellipse({50, 96}, 22, 3.5f, Paint::solid(Color{0, 0, 0, 0.35f}));
    paintFigure(p, style, figurePose("idle", 0.25f, 0), feet, kPxPerUnit, false);
  });
  return name;
}

void registerShopArt() {
  if (isSpriteName(kShopGlowSprite)) return;
  registerSprite(kShopGlowSprite, SpriteFit::Square, [](Painter& p, float, float) {
    p.glow({50, 50}, 50, 50, Color{1, 1, 1, 0.9f});
    p.glow({50, 50}, 30, 30, Color{1, 1, 1, 0.6f});
  });
}

std::string lookPortraitSprite(const Look& look) {
  PortraitLook p;
  p.skin = look.secondary;
  p.outfit = look.primary;
  p.hair = look.accent;
  p.hairShape = static_cast<int>(look.param("hair"));
  p.aura = look.param("aura");
  // As in the full figure, the accent colours both the hair and the aura.
  p.auraColour = look.accent;
  return portraitSprite(p);
}

}  // namespace sky
