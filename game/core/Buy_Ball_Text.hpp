#pragma once
// The balls-to-points exchange panel and the one-off rating bonus.

#include <iterator>
#include <string_view>

#include "engine/core/Script.hpp"

namespace sky {

class AudioSource;
class Text;

// One exchange: what it costs in balls and what it pays in points.
struct PointExchange {
  const char* button;  // the operation of the button that makes the exchange
  int ballCost;
  int pointGain;
};

// One row per exchange button, in the order the panel shows them.
// clang-format off
inline constexpr PointExchange kPointExchanges[] = {
    // button          balls  points
    {"Buy_10_Point",   1000,   20},
    {"Buy_50_Point",   4900,  100},
    {"Buy_100_Point",  9500,  200},
};
// clang-format on
inline constexpr int kPointExchangeCount = 3;
static_assert(std::size(kPointExchanges) == kPointExchangeCount);

// The row of an exchange button, found while compiling: a name no row has does not build.
consteval const PointExchange& pointExchange(std::string_view button) {
  for (const PointExchange& e : kPointExchanges)
    if (button == e.button) return e;
  throw "no exchange row for this button";
}

inline constexpr int kRatingBonusPoints = 30;

class Buy_Ball_Text : public Script {
  SKY_SCRIPT(Buy_Ball_Text)

 public:
  // The balances as the panel knows them while its scene is open are the game's cross-scene
  // `total_Ball` and `total_Point` (CrossScene).

  // Wired by the scene.
  Text* total_Ball_Text = nullptr;
  Text* total_Point_text = nullptr;
  Text* like_Text = nullptr;
  AudioSource* audioSource = nullptr;  // coin / deny sounds; none = silent

  int like_Score = 0;

  void awake() override;
  void update() override;
  void inspect(nlohmann::json& fields) const override;

  void Buy_10_Point() { exchange(pointExchange("Buy_10_Point")); }
  void Buy_50_Point() { exchange(pointExchange("Buy_50_Point")); }
  void Buy_100_Point() { exchange(pointExchange("Buy_100_Point")); }
  void Like_30_Point();
  void Save_Ball_And_Point();

 private:
  // Other scripts of the scene (a quest claim, the shop) write the balances too: the copies are
  // taken from the store again before every change so a save never overwrites their writes.
  void reloadBalances();
  void showBalances();
  void exchange(const PointExchange& e);
};

}  // namespace sky
