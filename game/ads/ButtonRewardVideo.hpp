#pragma once
// A shop button that asks for a rewarded video and hands the reward to the shop: watched to the
// end, it calls the shop's single-video reward by name (200 balls). While adverts are off the
// button cannot be pressed and says "no video available".

#include <string>

#include "engine/core/WeakRef.hpp"
#include "game/ads/VideoOffer.hpp"

namespace sky {

class ButtonRewardVideo : public VideoOffer {
  SKY_SCRIPT(ButtonRewardVideo)

 public:
  // The shop, and the name of its reward for one watched video.
  WeakRef<Script> Us;
  std::string usMethod = "Video_Ads_Rewards";
  void inspect(nlohmann::json& fields) const override;

  void ButtonPreesed();
  void callBack();
};

}  // namespace sky
