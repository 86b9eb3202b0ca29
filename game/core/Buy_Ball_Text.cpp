#include "game/core/Buy_Ball_Text.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"
#include "engine/ui/Widgets.hpp"
#include "game/core/ClampedInt.hpp"
#include "game/core/CrossScene.hpp"
#include "game/core/GameSounds.hpp"
#include "game/core/OutsideLinks.hpp"
#include "game/core/StoreKeys.hpp"

namespace sky {

namespace {
constexpr const char* kRateCaption = "+30";
constexpr const char* kThanksCaption = "Thanks";
}  // namespace

const MethodTable& Buy_Ball_Text::methodTable() {
  static const MethodTable table =
      Methods<Buy_Ball_Text>("Buy_Ball_Text")
          .add("Buy_10_Point", &Buy_Ball_Text::Buy_10_Point)
          .add("Buy_50_Point", &Buy_Ball_Text::Buy_50_Point)
          .add("Buy_100_Point", &Buy_Ball_Text::Buy_100_Point)
          .add("Like_30_Point", &Buy_Ball_Text::Like_30_Point)
          .add("Save_Ball_And_Point", &Buy_Ball_Text::Save_Ball_And_Point)
          .build();
  return table;
}

void Buy_Ball_Text::awake() {
  reloadBalances();
  showBalances();
  like_Score = engine().store().getInt(keys::LIKE);
  if (like_Text) like_Text->text = like_Score <= 0 ? kRateCaption : kThanksCaption;
}

void Buy_Ball_Text::update() {
  reloadBalances();
  showBalances();
}

void Buy_Ball_Text::reloadBalances() {
  CrossScene& cs = crossScene(engine());
  cs.total_Ball = engine().store().getInt(keys::TOTAL_BALL);
  cs.total_Point = engine().store().getInt(keys::TOTAL_POINT);
}

void Buy_Ball_Text::showBalances() {
  CrossScene& cs = crossScene(engine());
  if (total_Ball_Text) total_Ball_Text->text = countText(cs.total_Ball);
  if (total_Point_text) total_Point_text->text = countText(cs.total_Point);
}

void Buy_Ball_Text::exchange(const PointExchange& e) {
  CrossScene& cs = crossScene(engine());
  reloadBalances();
  if (cs.total_Ball < e.ballCost) {
    playEffect(audioSource, clips::kDeny);
    return;
  }
  cs.total_Ball -= e.ballCost;
  cs.total_Point += e.pointGain;
  Save_Ball_And_Point();
  playEffect(audioSource, clips::kCoin);
}

void Buy_Ball_Text::Like_30_Point() {
  // The store page opens on every press; the bonus is paid once, whether it opened or not.
  openLink(engine(), links::kStore);
  if (like_Score > 0) return;
  reloadBalances();
  crossScene(engine()).total_Point += kRatingBonusPoints;
  if (like_Text) like_Text->text = kThanksCaption;
  engine().store().setInt(keys::LIKE, 1);
  like_Score = 1;
  Save_Ball_And_Point();
  playEffect(audioSource, clips::kCoin);
}

void Buy_Ball_Text::Save_Ball_And_Point() {
  CrossScene& cs = crossScene(engine());
  showBalances();
  KeyValueStore& store = engine().store();
  store.setInt(keys::TOTAL_BALL, cs.total_Ball);
  store.setInt(keys::TOTAL_POINT, cs.total_Point);
  store.flush();
}

void Buy_Ball_Text::inspect(nlohmann::json& f) const {
  CrossScene& cs = crossScene(engine());
  f["total_Ball"] = cs.total_Ball;
  f["total_Point"] = cs.total_Point;
  f["like_Score"] = like_Score;
}

}  // namespace sky
