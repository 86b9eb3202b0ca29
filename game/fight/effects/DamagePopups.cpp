#include "game/fight/effects/DamagePopups.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Look.hpp"
#include "engine/render/SceneRenderer.hpp"
#include "engine/ui/Widgets.hpp"

namespace sky {

namespace {
// A number rises this many pixels while it lives, and starts this far over the feet (world
// units), about at head height.
constexpr float kRise = 70;
constexpr float kOverHead = 3.6f;
constexpr float kNumberLife = 0.8f;
constexpr float kBlockLife = 0.6f;
constexpr float kNumberSize = 40, kHeavySize = 58, kBlockSize = 46;
constexpr Color kNormalHit = Color::rgb(255, 246, 210);
constexpr Color kHeavyHit = Color::rgb(255, 128, 36);
constexpr Color kBlocked = Color::rgb(130, 210, 255);
constexpr Color kChainGold = Color::rgb(255, 214, 90);
// Blows further apart than this start a new chain.
constexpr float kChainWindow = 1.5f;
constexpr float kShieldLife = 0.35f;
constexpr float kShieldSize = 2.2f;
constexpr float kShieldOverFeet = 1.4f;
// A heavy blow: a burst this wide (world units) over the waist, and a picture kick of this
// many world units that dies away over its time, swinging a few times.
constexpr float kImpactLife = 0.2f, kImpactSize = 3.2f, kImpactOverFeet = 1.4f;
constexpr Color kImpactColour{1, 0.92f, 0.75f, 0.7f};
constexpr float kKick = 0.3f, kKickLife = 0.25f, kKickSwings = 28;
// The width of a text's box; the text is centred in it.
constexpr float kBoxW = 240, kBoxH = 80;
// The HUD's texts under the panels (the hit counter, the line-up's badge) end above this line;
// a number starts low enough to stay under it all the way up.
constexpr float kHudTextsBottom = 196;
constexpr float kHighestCentre = kHudTextsBottom + kRise + kBoxH / 2;
}  // namespace

const MethodTable& DamagePopups::methodTable() {
  static const MethodTable table = Methods<DamagePopups>("DamagePopups").build();
  return table;
}

Vec2 DamagePopups::toScreen(Vec3 world) const {
  WorldView view;
  if (!mainView(engine(), view)) return {kScreenWidth / 2, kScreenHeight / 2};
  return view.toScreen({world.x, world.y});
}

void DamagePopups::pop(Vec3 at, const std::string& words, float size, Color colour) {
  const auto i = static_cast<std::size_t>(next_);
  next_ = (next_ + 1) % kTexts;
  Text* t = texts[i].get();
  if (!t) return;
  Popup& p = popups_[i];
  p.age = 0;
  p.life = words == "BLOCK" ? kBlockLife : kNumberLife;
  p.size = size;
  // Clamped into the picture, clear of the panels and the texts under them at the top (even as
  // it rises) and of the buttons.
  // Numbers in quick succession step a little aside and up, so that they do not stack.
  const auto step = static_cast<float>(i % 3);
  const Vec2 s = toScreen({at.x, at.y + kOverHead, 0}) + Vec2{(step - 1) * 72, -step * 24};
  p.at = {std::clamp(s.x, kBoxW / 2, kScreenWidth - kBoxW / 2),
          std::clamp(s.y, kHighestCentre, 620.f)};
  t->text = words;
  t->color = colour;
  t->size = size;
  t->gameObject().setActive(true);
  if (auto* r = t->gameObject().get<UiRect>())
    r->rect = Rect{p.at.x - kBoxW / 2, p.at.y - kBoxH / 2, kBoxW, kBoxH};
}

void DamagePopups::damage(Vec3 at, int amount, bool heavy, bool impact) {
  if (amount <= 0) return;
  pop(at, std::to_string(amount), heavy ? kHeavySize : kNumberSize, heavy ? kHeavyHit : kNormalHit);
  if (impact) heavyImpact(at);
}

void DamagePopups::heavyImpact(Vec3 at) {
  if (GameObject* o = impact.get()) {
    o->setActive(true);
    o->setPosition({at.x, at.y + kImpactOverFeet, 0});
    impactAge_ = 0;
  }
  kickAge_ = 0;
}

void DamagePopups::block(Vec3 at) {
  pop(at, "BLOCK", kBlockSize, kBlocked);
  if (GameObject* s = shield.get()) {
    s->setActive(true);
    s->setPosition({at.x, at.y + kShieldOverFeet, 0});
    shieldAge_ = 0;
  }
}

void DamagePopups::landed() {
  chain_ = sinceHit_ <= kChainWindow ? chain_ + 1 : 1;
  sinceHit_ = 0;
  counterAge_ = 0;
  Text* t = counter.get();
  if (!t || chain_ < 2) return;
  t->text = std::to_string(chain_) + " HITS";
  t->gameObject().setActive(true);
}

void DamagePopups::broken() {
  chain_ = 0;
  sinceHit_ = kChainWindow + 1;
  if (Text* t = counter.get()) t->gameObject().setActive(false);
}

void DamagePopups::update() {
  const float dt = engine().time().deltaTime;
  for (std::size_t i = 0; i < popups_.size(); ++i) {
    Text* t = texts[i].get();
    if (!t || !t->gameObject().activeSelf()) continue;
    Popup& p = popups_[i];
    p.age += dt;
    const float k = std::min(1.f, p.age / p.life);
    if (k >= 1) {
      t->gameObject().setActive(false);
      continue;
    }
    // A quick swell as it lands, then it drifts up and fades over its last half.
    const float swell = p.age < 0.08f ? 1.35f - 4.4f * p.age : 1.f;
    t->size = p.size * swell;
    t->color = t->color.withAlpha(k < 0.5f ? 1 : 2 * (1 - k));
    if (auto* r = t->gameObject().get<UiRect>()) r->rect.y = p.at.y - kBoxH / 2 - kRise * k;
  }

  sinceHit_ += dt;
  if (Text* t = counter.get(); t && t->gameObject().activeSelf()) {
    counterAge_ += dt;
    t->size = counterAge_ < 0.1f ? 56 - 80 * counterAge_ : 48;
    t->color = kChainGold.withAlpha(sinceHit_ < kChainWindow - 0.4f ? 1 : 0.5f);
    if (sinceHit_ > kChainWindow) t->gameObject().setActive(false);
  }

  fadeOut();
}

void DamagePopups::fadeOut() {
  const float dt = engine().time().deltaTime;
  if (GameObject* o = impact.get(); o && impactAge_ >= 0) {
    impactAge_ += dt;
    const float k = std::min(1.f, impactAge_ / kImpactLife);
    if (auto* look = o->get<Look>()) {
      look->size = Vec2{1, 1} * (kImpactSize * (0.6f + 0.6f * k));
      look->primary = kImpactColour.withAlpha(kImpactColour.a * (1 - k));
    }
    if (k >= 1) {
      o->setActive(false);
      impactAge_ = -1;
    }
  }
  GameObject* cam = camera.get();
  if (Camera* c = cam ? cam->get<Camera>() : nullptr; c && kickAge_ >= 0) {
    kickAge_ += dt;
    const float left = std::max(0.f, 1 - kickAge_ / kKickLife);
    const float swing = kKickSwings * kickAge_;
    c->shake = Vec2{std::cos(swing), std::sin(1.3f * swing)} * (kKick * kickScale * left * left);
    if (left <= 0) {
      c->shake = {0, 0};
      kickAge_ = -1;
    }
  }

  if (GameObject* s = shield.get(); s && shieldAge_ >= 0) {
    shieldAge_ += dt;
    const float k = std::min(1.f, shieldAge_ / kShieldLife);
    if (auto* look = s->get<Look>()) {
      look->size = Vec2{1, 1} * (kShieldSize * (0.7f + 0.5f * k));
      look->primary = kBlocked.withAlpha(0.85f * (1 - k));
    }
    if (k >= 1) {
      s->setActive(false);
      shieldAge_ = -1;
    }
  }
}

}  // namespace sky
