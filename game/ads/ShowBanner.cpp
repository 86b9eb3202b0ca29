#include "game/ads/ShowBanner.hpp"

#include "engine/core/Engine.hpp"
#include "game/ads/AdsManager.hpp"

namespace sky {

const MethodTable& ShowBanner::methodTable() {
  static const MethodTable table = Methods<ShowBanner>("ShowBanner").build();
  return table;
}

void ShowBanner::start() {
  // Straight to the service; with adverts off that is the service with no banner at all.
  if (AdsManager::advertsOff(engine())) return;
  if (AdService* ads = adServiceFor(engine()))
    ads->showBanner(BannerPosition::Bottom, BannerSize::Smart);
}

}  // namespace sky
