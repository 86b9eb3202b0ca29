#pragma once
// The game's own banner advert: a strip along the bottom of the screen, the full width and
// kBannerHeight tall, that turns through a few lines about the game. It is kept across scene
// loads with the facade and shows until a scene hides it. It holds no control, so it takes no
// presses; scenes that show it keep their own controls out of its strip.

#include <string>

#include "engine/core/Script.hpp"

namespace sky {

class Image;
class Text;

class AdBanner : public Script {
  SKY_SCRIPT(AdBanner)

 public:
  static constexpr float kBannerHeight = 64;  // the smart size on our 768-high screen
  static constexpr float kStandardWidth = 728;
  static constexpr int kSortOrder = 900;      // above the scene, below a video
  static constexpr int kFramesPerLine = 240;  // 4 s of real time per line

  // Builds the (hidden) banner under `home` and returns its script.
  static AdBanner& build(Engine& engine, GameObject& home);

  // Smart: the full width; otherwise the standard width, centred. At the top or the bottom.
  void place(bool bottom, bool smart);
  void update() override;
  void inspect(nlohmann::json& fields) const override;

 private:
  GameObject* strip_ = nullptr;
  GameObject* call_ = nullptr;  // the pill at the strip's right end
  Text* line_ = nullptr;
  Image* portrait_ = nullptr;
  int frame_ = 0;
};

}  // namespace sky
