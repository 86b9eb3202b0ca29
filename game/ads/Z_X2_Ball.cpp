#include "game/ads/Z_X2_Ball.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/ads/AdsManager.hpp"
#include "game/ads/VideoRewards.hpp"
#include "game/core/ClampedInt.hpp"
#include "game/core/StoreKeys.hpp"
#include "game/strike/Z_PlayerController.hpp"

namespace sky {

const MethodTable& Z_X2_Ball::methodTable() {
  static const MethodTable table = Methods<Z_X2_Ball>("Z_X2_Ball")
                                       .add("ShowAd", &Z_X2_Ball::ShowAd)
                                       .add(kRewardMethod, &Z_X2_Ball::Earn_X2_Ball)
                                       .build();
  return table;
}

bool Z_X2_Ball::offered() const {
  return !paid_ && x2_Earn_Gold > 0 && AdsManager::videosOffered(engine());
}

void Z_X2_Ball::update() {
  if (paid_) return;
  x2_Earn_Gold = z_PlayerCon ? z_PlayerCon->runBalls() : 0;
  if (x2_Earn_Gold_Text) x2_Earn_Gold_Text->text = videoGainCaption(x2_Earn_Gold);
  const bool shown = offered();
  if (shown != shown_) show(shown);
}

void Z_X2_Ball::show(bool shown) {
  shown_ = shown;
  if (freeGold_Button) freeGold_Button->setEnabled(shown);
  if (freeGold_Image) freeGold_Image->setEnabled(shown);
  // The captions go with their button, so no words stay behind on an empty spot.
  if (caption) caption->setEnabled(shown);
  if (x2_Earn_Gold_Text) x2_Earn_Gold_Text->setEnabled(shown);
}

void Z_X2_Ball::ShowAd(const std::string& zone) {
  (void)zone;  // one place asks for this advert; the zone names it for the service
  if (!offered()) return;
  AdsManager* ads = AdsManager::Instance(engine());
  if (!ads) {
    engine().log().info("double reward asked for with no advert facade in the game");
    return;
  }
  ads->requestReward(gameObject(), kRewardMethod);
}

void Z_X2_Ball::Earn_X2_Ball() {
  if (paid_ || !z_PlayerCon) return;
  const int balls = z_PlayerCon->runBalls();
  if (balls <= 0) return;
  // Fresh from the store, and saved at once like every payout.
  KeyValueStore& store = engine().store();
  totalGold_Value = clampedInt(1LL * store.getInt(keys::TOTAL_BALL) + balls);
  store.setInt(keys::TOTAL_BALL, totalGold_Value);
  store.flush();
  paid_ = true;
  x2_Earn_Gold = balls;
  z_PlayerCon->total_Ball = totalGold_Value;
  if (totalGold_Text) totalGold_Text->text = countText(totalGold_Value);
  // The button goes; in its place the screen says what was paid.
  show(false);
  if (caption) caption->text = kPaidText, caption->setEnabled(true);
  if (x2_Earn_Gold_Text) x2_Earn_Gold_Text->setEnabled(true);
}

void Z_X2_Ball::inspect(nlohmann::json& f) const {
  f["buttonEnabled"] = freeGold_Button && freeGold_Button->enabled();
  f["imageEnabled"] = freeGold_Image && freeGold_Image->enabled();
  f["x2_Earn_Gold"] = x2_Earn_Gold;
  f["paid"] = paid_;
}

}  // namespace sky
