#include "game/ads/AdsManager.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "game/ads/AdScenes.hpp"
#include "game/core/CrossScene.hpp"
#include "game/quests/QuestProgress.hpp"
#include "game/settings/GameSettings.hpp"

namespace sky {

const MethodTable& AdsManager::methodTable() {
  static const MethodTable table = Methods<AdsManager>("AdsManager")
                                       .add("ShowBanner", &AdsManager::ShowBanner)
                                       .add("HideBanner", &AdsManager::HideBanner)
                                       .add("showAdmobVideo", &AdsManager::showAdmobVideo)
                                       .add("callBack", &AdsManager::callBack)
                                       .add("removeAds", &AdsManager::removeAds)
                                       .build();
  return table;
}

AdsManager::AdsManager() = default;

AdsManager* AdsManager::Instance(Engine& engine) {
  return gameScripts(engine).adsManager;
}

AdsManager::~AdsManager() {
  AdsManager*& current = gameScripts(engine()).adsManager;
  if (current == this) {
    current = nullptr;
    // The service goes with the facade; nothing may reach it afterwards.
    if (local_ && adServiceFor(engine()) == local_.get()) setAdServiceFor(engine(), nullptr);
  }
}

void AdsManager::awake() {
  // The first facade wins; one built by a later scene takes itself away, and with it nothing of
  // the first one's registration changes.
  AdsManager*& current = gameScripts(engine()).adsManager;
  if (current && current != this && !current->gameObject().destroyed()) {
    engine().destroy(gameObject());
    return;
  }
  current = this;
  // The service's banner and showcase hang below the facade, so they are kept with it.
  local_ = std::make_unique<LocalAdService>(engine(), gameObject());
  setAdServiceFor(engine(), local_.get());
  engine().dontDestroyOnLoad(gameObject());
}

void AdsManager::start() {
  if (Instance(engine()) != this || initialised_) return;
  initialised_ = true;
  service();  // initialises the service, unless adverts are off
}

void AdsManager::update() {
  // Switched off while a banner shows (the setting can change at any time): it goes at once.
  if (Instance(engine()) == this && local_ && adsOff() && local_->bannerShown())
    local_->hideBanner();
}

bool AdsManager::advertsOff(Engine& engine) {
  if (!GameSettings::get().adsEnabled) return true;
  const auto& setting = engine.services().setting;
  return setting && setting(kAdsSetting) == "off";
}

bool AdsManager::adsOff() const {
  return advertsOff(engine());
}

AdService& AdsManager::service() {
  if (!local_ || adsOff()) return none_;
  // With adverts off from the start, the service is first woken when they are switched on.
  if (initialised_ && !local_->initialised()) local_->initialise();
  return *local_;
}

bool AdsManager::videosAvailable() const {
  return local_ && !adsOff() && local_->offersVideos();
}

bool AdsManager::videosOffered(Engine& engine) {
  const AdsManager* ads = Instance(engine);
  return ads && ads->videosAvailable();
}

void AdsManager::requestReward(GameObject& receiver, const std::string& method) {
  callBackObj = &receiver;
  callBackObjId = receiver.id();
  callBackFunction = method;
  showAdmobVideo();
}

void AdsManager::ShowBanner() {
  service().showBanner(BannerPosition::Bottom, BannerSize::Smart);
}

void AdsManager::HideBanner() {
  service().hideBanner();
}

bool AdsManager::isRewardReady() {
  return service().rewardAvailable();
}

void AdsManager::showAdmobVideo() {
  // A requester that set `callBackObj` by hand left its id out: the receiver is surely there
  // now, so its id is taken now, and a later object at the same address never passes for it.
  if (callBackObj && !engine().isLive(callBackObj, callBackObjId)) {
    callBackObjId = 0;
    for (const auto& o : engine().objects())
      if (o.get() == callBackObj && !o->destroyed()) callBackObjId = o->id();
  }
  // The service ends the video once, in a frame; the facade outlives every video it shows
  // (the service goes with it), so the callback never reaches a facade that has gone.
  service().showRewardedVideo([this](bool watched) { callBack(watched); });
}

void AdsManager::callBack(bool flag) {
  if (!flag) return;
  // The video was watched: it counts for quest 1 whoever asked for it, even if the reward itself
  // can no longer be paid below.
  if (QuestProgress* counter = QuestProgress::instance(engine()))
    counter->AddQuestProgress(1);
  else
    engine().log().info("advert watched with no quest counter in the scene: quest 1 not counted");
  // A receiver that has left its scene (or is on its way out) is never called: its object may
  // be gone, and a new scene's object of the same name is not the one that asked.
  const bool live =
      callBackObj && engine().isLive(callBackObj, callBackObjId) && !callBackObj->destroyed();
  if (live)
    engine().sendMessage(*callBackObj, callBackFunction);
  else
    engine().log().info("advert reward for \"" + callBackFunction +
                        "\" dropped: its receiver left");
}

void AdsManager::inspect(nlohmann::json& f) const {
  f["isInstance"] = Instance(engine()) == this;
  f["callBackFunction"] = callBackFunction;
  const bool live = callBackObj && engine().isLive(callBackObj, callBackObjId);
  f["callBackObj"] = live ? callBackObj->name : std::string();
  f["adsOff"] = adsOff();
  f["serviceInitialised"] = local_ && local_->initialised();
  f["videoPending"] = local_ && local_->videoPending();
  f["bannerShown"] = local_ && local_->bannerShown();
}

}  // namespace sky
