#include "game/ads/ButtonRewardVideo.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "game/ads/AdsManager.hpp"

namespace sky {

const MethodTable& ButtonRewardVideo::methodTable() {
  // ButtonPreesed passes the facade the string "callBack", so the name in this table and that
  // string have to change together.
  static const MethodTable table = Methods<ButtonRewardVideo>("ButtonRewardVideo")
                                       .add("ButtonPreesed", &ButtonRewardVideo::ButtonPreesed)
                                       .add("callBack", &ButtonRewardVideo::callBack)
                                       .build();
  return table;
}

void ButtonRewardVideo::ButtonPreesed() {
  AdsManager* ads = AdsManager::Instance(engine());
  if (!ads) {
    engine().log().info("reward video asked for with no advert facade in the game");
    return;
  }
  ads->requestReward(gameObject(), "callBack");
}

void ButtonRewardVideo::callBack() {
  // The shop can go while the video plays, so the weak reference is resolved only now.
  if (Script* shop = Us.get())
    shop->call(usMethod);
  else
    engine().log().info("reward video watched but its shop has gone: \"" + usMethod +
                        "\" not paid");
}

void ButtonRewardVideo::inspect(nlohmann::json& f) const {
  f["usMethod"] = usMethod;
  f["hasShop"] = Us.get() != nullptr;
  VideoOffer::inspect(f);
}

}  // namespace sky
