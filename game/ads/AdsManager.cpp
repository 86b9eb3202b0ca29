#include "game/ads/AdsManager.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "game/quests/QuestProgress.hpp"

namespace sky {

// Until an advertising service is plugged in, no video is ever available: every rewarded request
// reports false at once and pays nothing.

const MethodTable& AdsManager::methodTable() {
  static const MethodTable table = Methods<AdsManager>("AdsManager")
                                       .add("ShowBanner", &AdsManager::ShowBanner)
                                       .add("HideBanner", &AdsManager::HideBanner)
                                       .add("showAdmobVideo", &AdsManager::showAdmobVideo)
                                       .add("removeAds", &AdsManager::removeAds)
                                       .build();
  return table;
}

AdsManager::~AdsManager() {
  if (Instance == this) Instance = nullptr;
}

void AdsManager::awake() {
  // The first facade wins; one built by a later scene takes itself away.
  if (Instance && Instance != this) {
    engine().destroy(gameObject());
    return;
  }
  Instance = this;
  engine().dontDestroyOnLoad(gameObject());
}

void AdsManager::start() {}

void AdsManager::requestReward(GameObject& receiver, const std::string& method) {
  callBackObj = &receiver;
  callBackObjId = receiver.id();
  callBackFunction = method;
  showAdmobVideo();
}

void AdsManager::ShowBanner() {}
void AdsManager::HideBanner() {}
bool AdsManager::isRewardReady() {
  return false;
}

void AdsManager::showAdmobVideo() {
  callBack(false);
}

void AdsManager::callBack(bool flag) {
  if (!flag) return;
  if (QuestProgress::instance) QuestProgress::instance->AddQuestProgress(1);
  if (callBackObj && engine().isLive(callBackObj, callBackObjId))
    engine().sendMessage(*callBackObj, callBackFunction);
  else
    engine().log().info("advert reward for \"" + callBackFunction +
                        "\" dropped: its receiver left");
}

void AdsManager::inspect(nlohmann::json& f) const {
  f["isInstance"] = Instance == this;
  f["callBackFunction"] = callBackFunction;
}

}  // namespace sky
