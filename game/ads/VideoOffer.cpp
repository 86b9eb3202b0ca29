#include "game/ads/VideoOffer.hpp"

#include <nlohmann/json.hpp>

#include "engine/ui/Widgets.hpp"
#include "game/ads/AdsManager.hpp"

namespace sky {

const MethodTable& VideoOffer::methodTable() {
  static const MethodTable table = Methods<VideoOffer>("VideoOffer").build();
  return table;
}

void VideoOffer::start() {
  if (label) caption_ = label->text;
  offered_ = true;
  showAvailability();
}

void VideoOffer::update() {
  showAvailability();
}

void VideoOffer::showAvailability() {
  // Adverts can be switched off (and on) from the settings while the button shows.
  const bool offered = AdsManager::videosOffered(engine());
  if (offered == offered_) return;
  offered_ = offered;
  if (button) button->interactable = offered;
  if (label) label->text = offered ? caption_ : kNoVideoText;
}

void VideoOffer::inspect(nlohmann::json& f) const {
  f["videosOffered"] = offered_;
}

}  // namespace sky
