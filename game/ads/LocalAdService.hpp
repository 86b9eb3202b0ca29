#pragma once
// The advertising service of the desktop build: adverts of our own, shown by the game itself.
// Nothing is fetched and nothing is tracked. The rewarded video is the game's showcase
// (AdShowcase): watched to the end it reports true, closed early false. The banner is the
// game's strip along the bottom (AdBanner). Both hang below the facade's object and are kept
// across scene loads with it.

#include "engine/platform/AdService.hpp"

namespace sky {

class AdBanner;
class AdShowcase;
class Engine;
class GameObject;

class LocalAdService final : public AdService {
 public:
  LocalAdService(Engine& engine, GameObject& home);

  void initialise() override { initialised_ = true; }
  void showBanner(BannerPosition position, BannerSize size) override;
  void hideBanner() override;
  bool bannerShown() const override;
  bool rewardAvailable() const override;
  bool offersVideos() const override { return true; }
  // A second request while a video shows ends at once with no video: there is one screen.
  void showRewardedVideo(VideoDone done) override;
  bool videoPending() const override;
  bool answerPendingVideo(bool watched) override;

  bool initialised() const { return initialised_; }

 private:
  AdShowcase* showcase_;
  AdBanner* banner_;
  bool initialised_ = false;
};

}  // namespace sky
