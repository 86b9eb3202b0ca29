#pragma once
// The striker of a boss-target run: the planet striker's timing game, with a fifth form, the
// boss and the scene's sound object acting out every exchange, and its shakes through Z_Camera.

#include "game/strike/Z_PlayerController.hpp"

namespace sky {

class ZZ_Boss;
class Z_Camera;

class ZZ_Player_Boss : public Z_PlayerController {
  SKY_SCRIPT(ZZ_Player_Boss)

 public:
  ZZ_Boss* boss_Scrips = nullptr;
  Animator* z_Boss_Ani = nullptr;
  Animator* set_Audio_Boss = nullptr;

  void awake() override;

  void Check_Lost_Game();
  void Set_lost_Game();
  void Add_Camera_Shaker_Big_Boom();

 protected:
  std::string formSetPath(int form) const override;
  int formCount() const override { return 4; }
  int goalAfter(int level) const override;
  void arrived() override;
  void attackAnimation() override;
  void hitLanded() override;
  void openResultPanel(int a) override;
  void summonShake() override;
  float endlessShakePower() const override { return 0.1f; }
};

}  // namespace sky
