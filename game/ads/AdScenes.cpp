#include "game/ads/AdScenes.hpp"

#include "engine/core/Engine.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/ads/HideBannerAds.hpp"
#include "game/ads/ShowBanner.hpp"

namespace sky {

void placeAdverts(Engine& e, SceneBanner banner) {
  e.create("AdsManager").add<AdsManager>();
  // Banners stay as the last scene left them, so every scene says which it wants.
  if (banner == SceneBanner::Show)
    e.create("ShowBanner").add<ShowBanner>();
  else
    e.create("HideBannerAds").add<HideBannerAds>();
}

}  // namespace sky
