/*
 * Turns advert service calls into calls on two scripts, a video showcase and a banner strip, built
 * under the facade's object. It keeps no copy of their state: whether a video is pending or the
 * banner shows is asked of them each time.
 */
#include "game/ads/LocalAdService.hpp"

#include "engine/core/Engine.hpp"
#include "game/ads/AdBanner.hpp"
#include "game/ads/AdShowcase.hpp"

namespace sky {

LocalAdService::LocalAdService(Engine& engine, GameObject& home)
    : showcase_(&AdShowcase::build(engine, home)), banner_(&AdBanner::build(engine, home)) {}

void LocalAdService::showBanner(BannerPosition position, BannerSize size) {
  banner_->place(position == BannerPosition::Bottom, size == BannerSize::Smart);
}

void LocalAdService::hideBanner() {
  banner_->gameObject().setActive(false);
}

bool LocalAdService::bannerShown() const {
  return banner_->gameObject().activeSelf();
}

bool LocalAdService::rewardAvailable() const {
  return !showcase_->pending();
}

void LocalAdService::showRewardedVideo(VideoDone done) {
  if (showcase_->pending()) {
    // The refused request gets its false before this call returns, and the running video keeps its
    // own callback.
    if (done) done(false);
    return;
  }
  showcase_->begin(std::move(done));
}

bool LocalAdService::videoPending() const {
  return showcase_->pending();
}

bool LocalAdService::answerPendingVideo(bool watched) {
  return showcase_->answer(watched);
}

}  // namespace sky
