#pragma once
// The one advert facade of a game. Every rewarded-video request goes through `Instance`: the
// requester registers its scene object and the name of its reward method, then asks for the video;
// when the video was watched to the end the facade reports quest 1 and calls that method by name.
//
// The first facade created becomes `Instance` and is kept across scene loads; one that a later
// scene builds takes itself away. The facade owns the advertising service (the game's own local
// adverts; see LocalAdService) and answers with no video at all while adverts are switched off
// (`--ads off` on the command line, or the "Adverts" setting).

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Script.hpp"
#include "engine/platform/AdService.hpp"
#include "game/ads/LocalAdService.hpp"

namespace sky {

class GameObject;

class AdsManager : public Script {
  SKY_SCRIPT(AdsManager)

 public:
  // The game's facade: the first one `engine` built that is still there (kept in its
  // GameScripts).
  static AdsManager* Instance(Engine& engine);

  // The receiver of the next reward; set by the requester right before `showAdmobVideo()`.
  GameObject* callBackObj = nullptr;
  std::uint64_t callBackObjId = 0;  // so a receiver that has left its scene is not called
  std::string callBackFunction;

  AdsManager();
  ~AdsManager() override;
  void awake() override;
  void start() override;
  void update() override;
  void inspect(nlohmann::json& fields) const override;

  // What a requester does: register `receiver` and `method`, then show a rewarded video.
  void requestReward(GameObject& receiver, const std::string& method);

  void ShowBanner();
  void HideBanner();
  bool isRewardReady();
  void showAdmobVideo();
  void callBack(bool flag);
  void removeAds() {}

  // Whether rewarded videos are offered at all (false with adverts off), so a reward button can
  // say "no video available" instead of offering one.
  bool videosAvailable() const;
  // The same question asked of `engine`'s facade; false when there is none.
  static bool videosOffered(Engine& engine);
  // The service the facade talks to now: the local one, or none while adverts are off.
  AdService& service();

  // Adverts are off in `engine`: by the command line (`--ads off`) or the "Adverts" setting.
  static bool advertsOff(Engine& engine);

 private:
  bool adsOff() const;

  std::unique_ptr<LocalAdService> local_;
  NoAdService none_;
  bool initialised_ = false;
};

}  // namespace sky
