#pragma once
// The balls-to-points exchange panel and the one-off rating bonus.

#include <array>

#include "engine/core/Script.hpp"

namespace sky {

class AudioSource;
class Text;

// One exchange: what it costs in balls and what it pays in points.
struct PointExchange {
  int ballCost;
  int pointGain;
};

// One row per exchange button: Buy_10_Point, Buy_50_Point, Buy_100_Point.
inline constexpr std::array<PointExchange, 3> kPointExchanges = {{
    {1000, 20},   // Buy_10_Point
    {4900, 100},  // Buy_50_Point
    {9500, 200},  // Buy_100_Point
}};

inline constexpr int kRatingBonusPoints = 30;

class Buy_Ball_Text : public Script {
  SKY_SCRIPT(Buy_Ball_Text)

 public:
  // The balances as the panel knows them while its scene is open.
  static inline int total_Ball = 0;
  static inline int total_Point = 0;

  // Wired by the scene.
  Text* total_Ball_Text = nullptr;
  Text* total_Point_text = nullptr;
  Text* like_Text = nullptr;
  AudioSource* audioSource = nullptr;  // coin / deny sounds; none = silent

  int like_Score = 0;

  void awake() override;
  void update() override;
  void inspect(nlohmann::json& fields) const override;

  void Buy_10_Point() { exchange(kPointExchanges[0]); }
  void Buy_50_Point() { exchange(kPointExchanges[1]); }
  void Buy_100_Point() { exchange(kPointExchanges[2]); }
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
