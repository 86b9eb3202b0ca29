#pragma once
// What a blow reads as on screen, for both sides: a floating damage number over whoever took it
// (a larger, hotter one for heavy blows and skills), a "BLOCK" pop-up with a shield spark when a
// blow is guarded, and the fighter's hit counter ("2 HITS", "3 HITS", ...). Presentation only:
// nothing here feeds back into the fight, and it draws no random numbers, so a fight plays out
// the same with or without it.

#include <array>
#include <string>

#include "engine/core/Script.hpp"
#include "engine/core/WeakRef.hpp"
#include "engine/math/Vec.hpp"

namespace sky {

class Text;

class DamagePopups : public Script {
  SKY_SCRIPT(DamagePopups)

 public:
  static constexpr int kTexts = 8;
  // Wired by the scene: interface texts on the pop-up layer, the world's shield spark and the
  // camera the world is seen through.
  std::array<WeakRef<Text>, kTexts> texts{};
  WeakRef<Text> counter;
  WeakRef<GameObject> shield;
  WeakRef<GameObject> camera;
  // The white-hot burst a heavy blow lands with, and how hard it kicks the picture: the kick
  // moves only what is drawn (the camera's shake offset), never the camera the fight reads.
  WeakRef<GameObject> impact;
  float kickScale = 1;

  // A number over the one who lost `amount` health at `at` (its feet); `impact` adds the burst
  // and kick of a heavy blow.
  void damage(Vec3 at, int amount, bool heavy, bool impact);
  // A guarded blow on the one standing at `at`.
  void block(Vec3 at);
  // The fighter landed a blow on the boss: the chain grows; a blow taken breaks it.
  void landed();
  void broken();
  int chain() const { return chain_; }

  void update() override;

 private:
  struct Popup {
    float age = 0;
    float life = 0;
    float size = 0;
    Vec2 at;
  };
  void pop(Vec3 at, const std::string& words, float size, Color colour);
  Vec2 toScreen(Vec3 world) const;
  void heavyImpact(Vec3 at);
  void fadeOut();

  std::array<Popup, kTexts> popups_{};
  int next_ = 0;
  int chain_ = 0;
  float sinceHit_ = 0;
  float counterAge_ = 0;
  float shieldAge_ = -1;
  float impactAge_ = -1;
  float kickAge_ = -1;
};

}  // namespace sky
