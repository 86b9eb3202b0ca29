#pragma once
// The privacy notice: shown until the player accepts it once.

#include <string>

#include "engine/core/Script.hpp"

namespace sky {

class policypannel : public Script {
  SKY_SCRIPT(policypannel)

 public:
  void start() override;

  void openlink(const std::string& address);
  // Only records the acceptance; the scene hides the panel.
  void Accept();
};

}  // namespace sky
