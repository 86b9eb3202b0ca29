/*
 * Hides the banner through the service registered with the engine, and does nothing when none is
 * registered.
 */
#include "game/ads/HideBannerAds.hpp"

#include "engine/core/Engine.hpp"
#include "engine/platform/AdService.hpp"

namespace sky {

const MethodTable& HideBannerAds::methodTable() {
  static const MethodTable table = Methods<HideBannerAds>("HideBannerAds").build();
  return table;
}

void HideBannerAds::start() {
  if (AdService* ads = adServiceFor(engine())) ads->hideBanner();
}

}  // namespace sky
