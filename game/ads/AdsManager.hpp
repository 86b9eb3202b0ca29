#pragma once
// The one advert facade. Every rewarded-video request goes through `Instance`: the requester
// registers its scene object and the name of its reward method, then asks for the video; when the
// video was watched to the end the facade reports quest 1 and calls that method by name.

#include <cstdint>
#include <string>

#include "engine/core/Script.hpp"

namespace sky {

class GameObject;

class AdsManager : public Script {
  SKY_SCRIPT(AdsManager)

 public:
  static inline AdsManager* Instance = nullptr;

  // The receiver of the next reward; set by the requester right before `showAdmobVideo()`.
  GameObject* callBackObj = nullptr;
  std::uint64_t callBackObjId = 0;  // so a receiver that has left its scene is not called
  std::string callBackFunction;

  ~AdsManager() override;
  void awake() override;
  void start() override;
  void inspect(nlohmann::json& fields) const override;

  // What a requester does: register `receiver` and `method`, then show a rewarded video.
  void requestReward(GameObject& receiver, const std::string& method);

  void ShowBanner();
  void HideBanner();
  bool isRewardReady();
  void showAdmobVideo();
  void callBack(bool flag);
  void removeAds() {}
};

}  // namespace sky
