#pragma once
// The double-reward button of the strike result screen. Pressing it takes the button and its
// picture away; it asks for no advert and changes no total.

#include <string>

#include "engine/core/Script.hpp"

namespace sky {

class Button;
class Image;
class Text;

class Z_X2_Ball : public Script {
  SKY_SCRIPT(Z_X2_Ball)

 public:
  Button* freeGold_Button = nullptr;
  Image* freeGold_Image = nullptr;
  // Wired by the result screen; only the caption is touched here (it goes with the button).
  int totalGold_Value = 0;
  int x2_Earn_Gold = 0;
  Text* x2_Earn_Gold_Text = nullptr;
  Text* totalGold_Text = nullptr;
  Script* z_PlayerCon = nullptr;

  void inspect(nlohmann::json& fields) const override;

  void ShowAd(const std::string& zone);
};

}  // namespace sky
