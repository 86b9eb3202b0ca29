#pragma once
// A shop button that asks for a rewarded video and hands the reward to the shop: watched to the
// end, it calls the shop's single-video reward by name (200 balls). While adverts are off the
// button cannot be pressed and says "no video available".

#include <string>

#include "engine/core/Script.hpp"
#include "engine/core/WeakRef.hpp"

namespace sky {

class Button;
class Text;

class ButtonRewardVideo : public Script {
  SKY_SCRIPT(ButtonRewardVideo)

 public:
  // The shop, and the name of its reward for one watched video.
  WeakRef<Script> Us;
  std::string usMethod = "Video_Ads_Rewards";
  // The button and its caption, so they can say when no video is to be had (either may be
  // empty).
  Button* button = nullptr;
  Text* label = nullptr;

  static constexpr const char* kNoVideoText = "no video available";

  void start() override;
  void update() override;
  void inspect(nlohmann::json& fields) const override;

  void ButtonPreesed();
  void callBack();

 private:
  void showAvailability();
  std::string caption_;  // the label as the scene set it, for when videos come back
  bool offered_ = true;
};

}  // namespace sky
