#pragma once
// The advertising service behind the game's advert facade: banners and rewarded videos. The game
// never talks to an advert network itself; a phone build plugs its network in here, the desktop
// build shows adverts of our own (game/ads), and with adverts off the "none" service below
// answers every rewarded request with no video.
//
// Everything happens on the main thread. A rewarded video reports its end exactly once, through
// the callback given with the request, during one of the engine's frames (never from inside
// another thread, and never from an automation command between frames).

#include <functional>

namespace sky {

class Engine;

enum class BannerPosition { Bottom, Top };
// Smart: the full width of the screen, its height chosen from the screen's height.
enum class BannerSize { Smart, Standard };

class AdService {
 public:
  // true: the video was watched to the end and its reward is due; false: skipped, failed or no
  // video to show.
  using VideoDone = std::function<void(bool watched)>;

  virtual ~AdService() = default;

  virtual void initialise() = 0;
  virtual void showBanner(BannerPosition position, BannerSize size) = 0;
  virtual void hideBanner() = 0;
  virtual bool bannerShown() const = 0;
  // Whether a rewarded video could be shown now.
  virtual bool rewardAvailable() const = 0;
  // Whether this service shows rewarded videos at all (false with adverts off), so a button can
  // say so instead of offering one.
  virtual bool offersVideos() const = 0;
  // Shows a rewarded video; `done` is called once when it ends.
  virtual void showRewardedVideo(VideoDone done) = 0;

  // A video is on screen, waiting for its end.
  virtual bool videoPending() const = 0;
  // For tests and automation scripts: ends the pending video as if it had been watched to the
  // end (true) or closed early (false). The end is reported in the next frame, as the service
  // would report it. Returns false when no video is pending.
  virtual bool answerPendingVideo(bool watched) = 0;
};

// Adverts off: no banner, and every rewarded request ends at once with no video.
class NoAdService final : public AdService {
 public:
  void initialise() override {}
  void showBanner(BannerPosition, BannerSize) override {}
  void hideBanner() override {}
  bool bannerShown() const override { return false; }
  bool rewardAvailable() const override { return false; }
  bool offersVideos() const override { return false; }
  void showRewardedVideo(VideoDone done) override {
    if (done) done(false);
  }
  bool videoPending() const override { return false; }
  bool answerPendingVideo(bool) override { return false; }
};

// The service that answers adverts in `engine`, so that the automation interface can reach a
// pending video. Its owner sets it and clears it (nullptr) before the service goes.
void setAdServiceFor(Engine& engine, AdService* service);
AdService* adServiceFor(Engine& engine);

}  // namespace sky
