// The currency shop: balls exchanged for points or DP, rewarded videos that pay balls (one
// video, or a ladder of n videos for a larger payout), and the rising notices that announce
// each change.
#include <algorithm>
#include <climits>

#include "engine/core/Engine.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/ads/VideoRewards.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/shop/ShopTables.hpp"
#include "game/shop/Upgrades_Shop.hpp"

namespace sky {

using namespace shop;

namespace {

constexpr float kNoticeRise = 70;   // pixels a notice climbs while it fades
constexpr float kNoticeStack = 76;  // a notice's height and a gap: how far a newer one pushes it

// The videos still to watch on ladder n as ladderReward counts them: a count above the ladder's
// length starts it again, one below 1 (a damaged store) pays at the next video.
int shownLadderCount(const KeyValueStore& store, int n) {
  return std::clamp(keys::readWatchAdsLadder(store, n), 1, n);
}

// Balances never wrap round: a payout on a balance near the largest stored number stops there.
int plus(int balance, int gain) {
  return balance > INT_MAX - gain ? INT_MAX : balance + gain;
}

}  // namespace

// ---- Exchanges ----

void Upgrades_Shop::Buy_20_Points() {
  exchange(0);
}
void Upgrades_Shop::Buy_100_Points() {
  exchange(1);
}
void Upgrades_Shop::Buy_200_Points() {
  exchange(2);
}
void Upgrades_Shop::Trans_500_Duel() {
  exchange(3);
}

void Upgrades_Shop::exchange(int index) {
  const ExchangeRow& row = kExchanges[index];
  if (total_Ball_Value < row.ballCost) return;  // nothing at all: no notice, no sound, no write
  total_Ball_Value -= row.ballCost;
  const bool dp = row.currency == Currency::Dp;
  int& gained = dp ? total_DP_Value : total_Point_Value;
  gained = plus(gained, row.gain);
  showBalances();
  showNotice("+ " + std::to_string(row.gain) + (dp ? " DPs" : " Points"));
  KeyValueStore& store = engine().store();
  store.setInt(keys::TOTAL_BALL, total_Ball_Value);
  store.setInt(dp ? keys::TOTAL_DP : keys::TOTAL_POINT, gained);
  store.flush();
  playClip(audio_Clip[1]);
  glow(total_Ball);
  glow(dp ? total_DP : total_Point);
}

// ---- Notices ----

void Upgrades_Shop::showNotice(const std::string& what) {
  if (notice_Text_Text.empty()) return;
  const auto i = static_cast<std::size_t>(score_notice_Text);
  if (i < notice_Text_Text.size() && notice_Text_Text[i]) {
    Text* t = notice_Text_Text[i];
    t->text = what;
    t->gameObject().setActive(true);
    for (std::size_t k = 0; k < notices_.size(); ++k)
      if (k != i && notices_[k].age >= 0) notices_[k].lift += kNoticeStack;
    if (i < notices_.size()) notices_[i] = {0, notices_[i].baseY, 0};  // "Active": the rise starts
  }
  score_notice_Text += 1;
  if (score_notice_Text >= static_cast<int>(notice_Text_Text.size())) score_notice_Text = 0;
}

void Upgrades_Shop::animateNotices(float dt) {
  for (std::size_t i = 0; i < notices_.size() && i < notice_Text_Text.size(); ++i) {
    Notice& n = notices_[i];
    Text* t = notice_Text_Text[i];
    if (n.age < 0 || !t) continue;
    n.age += dt;
    const float k = std::clamp(n.age / kNoticeSeconds, 0.f, 1.f);
    if (UiRect* r = t->gameObject().get<UiRect>()) r->rect.y = n.baseY - kNoticeRise * k - n.lift;
    t->color.a = k < 0.6f ? 1 : 1 - (k - 0.6f) / 0.4f;
    if (Image* pill = t->gameObject().get<Image>()) pill->color.a = 0.92f * t->color.a;
    if (k >= 1) {
      n.age = -1;
      t->gameObject().setActive(false);
    }
  }
}

// ---- Rewarded videos ----

void Upgrades_Shop::requestVideo(const char* callback) {
  // No advertising service, or none with a video to show: say so rather than do nothing.
  AdsManager* ads = AdsManager::Instance(engine());
  if (!ads || !ads->isRewardReady()) showNotice("No video available right now");
  if (ads) ads->requestReward(gameObject(), callback);
}

void Upgrades_Shop::WatchVideoAds() {
  requestVideo("Video_Ads_Rewards");
}
void Upgrades_Shop::WatchVideoAds2x() {
  requestVideo(kAdLadders[0].callback);
}
void Upgrades_Shop::WatchVideoAds3x() {
  requestVideo(kAdLadders[1].callback);
}
void Upgrades_Shop::WatchVideoAds4x() {
  requestVideo(kAdLadders[2].callback);
}
void Upgrades_Shop::WatchVideoAds5x() {
  requestVideo(kAdLadders[3].callback);
}

void Upgrades_Shop::Video_Ads_Rewards() {
  KeyValueStore& store = engine().store();
  // Fresh from the store: a reward may arrive while another panel spent balls.
  total_Ball_Value = plus(store.getInt(keys::TOTAL_BALL), kSingleVideoBalls);
  showBalances();
  store.setInt(keys::TOTAL_BALL, total_Ball_Value);
  store.flush();
  showNotice("+ " + std::to_string(kSingleVideoBalls) + " Balls");
  playClip(audio_Clip[1]);
  glow(total_Ball);
}

void Upgrades_Shop::Video_Ads_Rewards_2x() {
  ladderReward(2);
}
void Upgrades_Shop::Video_Ads_Rewards_3x() {
  ladderReward(3);
}
void Upgrades_Shop::Video_Ads_Rewards_4x() {
  ladderReward(4);
}
void Upgrades_Shop::Video_Ads_Rewards_5x() {
  ladderReward(5);
}

void Upgrades_Shop::ladderReward(int videos) {
  const AdLadderRow* row = adLadderRow(videos);
  if (!row) return;
  KeyValueStore& store = engine().store();
  // A count above the ladder's length (a damaged store) counts from the ladder's start.
  int c = std::min(keys::readWatchAdsLadder(store, videos), videos);
  if (c > 1) {
    c -= 1;
  } else {
    total_Ball_Value = plus(store.getInt(keys::TOTAL_BALL), row->payout);
    showBalances();
    store.setInt(keys::TOTAL_BALL, total_Ball_Value);
    showNotice("+ " + std::to_string(row->payout) + " Balls");
    playClip(audio_Clip[1]);
    glow(total_Ball);
    c = videos;
  }
  // The payout and the restarted count are one save: a kill never keeps a paid ladder full.
  store.setInt(*keys::watchAdsLadder(videos), c);
  store.flush();
  updateWatchAdsTexts();
}

void Upgrades_Shop::updateWatchAdsTexts() {
  const KeyValueStore& store = engine().store();
  Text* captions[] = {watch2xText, watch3xText, watch4xText, watch5xText};
  for (int i = 0; i < kAdLadderCount; ++i)
    if (Text* t = captions[i])
      t->text = "Watch Ads " + std::to_string(shownLadderCount(store, i + 2)) + " x";
}

void Upgrades_Shop::Load_Video_Ads_Reward() {
  level_Game = engine().store().getInt(keys::LEVELS);
  // The labels say what a watched video pays, the same at every level.
  earn_Ball_Every_Ads = kSingleVideoBalls;
  for (Text* t : earn_Ball_Video_Ads_Text)
    if (t) t->text = videoGainCaption(earn_Ball_Every_Ads);
}

}  // namespace sky
