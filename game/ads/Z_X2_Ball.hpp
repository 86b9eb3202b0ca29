#pragma once
// The double-reward offer of the strike result screen: a rewarded video watched to the end pays
// the run's balls a second time, once per run, written to the store and flushed at once. A video
// closed early (or none at all) pays nothing and the offer stays; once paid, the button and its
// picture go and its captions say what was paid. The offer shows only while adverts are on and
// the run paid balls.

#include <string>

#include "engine/core/Script.hpp"

namespace sky {

class Button;
class Image;
class Text;
class Z_PlayerController;

class Z_X2_Ball : public Script {
  SKY_SCRIPT(Z_X2_Ball)

 public:
  Button* freeGold_Button = nullptr;
  Image* freeGold_Image = nullptr;
  Text* caption = nullptr;                    // "x2 BALLS"
  Text* x2_Earn_Gold_Text = nullptr;          // what a watched video pays: "+" and the run's balls
  Text* totalGold_Text = nullptr;             // the result screen's ball total, brought up to date
  Z_PlayerController* z_PlayerCon = nullptr;  // the run whose balls are paid again
  int x2_Earn_Gold = 0;                       // the run's balls, as the offer shows them
  int totalGold_Value = 0;                    // the stored balls after the second payout

  // The name of the reward the advert facade calls once the video was watched to the end.
  static constexpr const char* kRewardMethod = "Earn_X2_Ball";
  // What the offer's place says once paid, above the balls paid.
  static constexpr const char* kPaidText = "BALLS DOUBLED";

  void update() override;
  void inspect(nlohmann::json& fields) const override;

  // The button's handler: asks for the rewarded video (the zone names the advert's place).
  void ShowAd(const std::string& zone);
  // The reward: the run's balls once more, unless this run was paid already.
  void Earn_X2_Ball();

  bool paid() const { return paid_; }

 private:
  bool offered() const;
  void show(bool shown);
  bool paid_ = false;
  bool shown_ = true;
};

}  // namespace sky
