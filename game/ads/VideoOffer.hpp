#pragma once
// A button that offers a rewarded video: while adverts are off it cannot be pressed and its
// caption says "no video available"; it comes back as it was when they are on again.

#include <string>

#include "engine/core/Script.hpp"

namespace sky {

class Button;
class Text;

class VideoOffer : public Script {
  SKY_SCRIPT(VideoOffer)

 public:
  // The button and its caption (either may be empty).
  Button* button = nullptr;
  Text* label = nullptr;

  static constexpr const char* kNoVideoText = "no video available";

  void start() override;
  void update() override;
  void inspect(nlohmann::json& fields) const override;

 private:
  void showAvailability();
  std::string caption_;  // the label as the scene set it, for when videos come back
  bool offered_ = true;
};

}  // namespace sky
