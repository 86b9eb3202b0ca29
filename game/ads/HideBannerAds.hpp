#pragma once
// Placed in a scene without the advert banner: when the scene starts, it hides the banner an
// earlier scene showed.

#include "engine/core/Script.hpp"

namespace sky {

class HideBannerAds : public Script {
  SKY_SCRIPT(HideBannerAds)

 public:
  void start() override;
};

}  // namespace sky
