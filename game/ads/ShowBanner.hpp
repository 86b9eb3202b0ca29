#pragma once
// Placed in a scene that shows the advert banner: when the scene starts, it asks the advertising
// service for a banner along the bottom in the smart size.

#include "engine/core/Script.hpp"

namespace sky {

class ShowBanner : public Script {
  SKY_SCRIPT(ShowBanner)

 public:
  void start() override;
};

}  // namespace sky
