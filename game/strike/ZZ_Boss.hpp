#pragma once
// The boss target of a boss-target run: the same strike rules as a planet, acted out by a boss
// who is beaten (or wins the exchange) and is replaced by the next of thirty bosses.

#include <array>
#include <string>

#include "game/strike/StrikeTables.hpp"
#include "game/strike/Z_Planets.hpp"

namespace sky {

class ZZ_Player_Boss;

class ZZ_Boss : public Z_Planets {
  SKY_SCRIPT(ZZ_Boss)

 public:
  ZZ_Player_Boss* z_player_Boss = nullptr;
  std::array<std::string, strike::kBossTargetCount> load_Boss{};
  std::array<float, strike::kBossTargetCount> boss_Pos_Y{};
  int random_Spawm_Boss = 0;
  AudioSource* audi_Boss = nullptr;

  ZZ_Boss();
  void awake() override;
  void start() override;
  void update() override;
  void inspect(nlohmann::json& fields) const override;

  void Exploy_Planets() override;
  void Lost_Game() override;
  void Trans_Next_Boss_Character();

 protected:
  void showFailed(const char*) override {}
  void showDestroyed(const char*) override {}
  int firstLevel() const override { return 6; }
};

}  // namespace sky
