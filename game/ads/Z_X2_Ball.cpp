#include "game/ads/Z_X2_Ball.hpp"

#include <nlohmann/json.hpp>

#include "engine/ui/Widgets.hpp"

namespace sky {

const MethodTable& Z_X2_Ball::methodTable() {
  static const MethodTable table =
      Methods<Z_X2_Ball>("Z_X2_Ball").add("ShowAd", &Z_X2_Ball::ShowAd).build();
  return table;
}

void Z_X2_Ball::ShowAd(const std::string& zone) {
  (void)zone;  // the advert zone the button names; no advert is asked for
  if (freeGold_Button) freeGold_Button->setEnabled(false);
  if (freeGold_Image) freeGold_Image->setEnabled(false);
  // The offer's caption goes with its button, so no words stay behind on an empty spot.
  if (x2_Earn_Gold_Text) x2_Earn_Gold_Text->setEnabled(false);
}

void Z_X2_Ball::inspect(nlohmann::json& f) const {
  f["buttonEnabled"] = freeGold_Button && freeGold_Button->enabled();
  f["imageEnabled"] = freeGold_Image && freeGold_Image->enabled();
}

}  // namespace sky
