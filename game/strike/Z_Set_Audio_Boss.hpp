#pragma once
// The boss scene's sound object: its animator acts out each exchange in sound (punches,
// explosions, the beam, a fall) and starts the shakes that go with them.

#include <string>
#include <vector>

#include "engine/core/Script.hpp"

namespace sky {

class AudioSource;
class Z_Camera;

class Z_Set_Audio_Boss : public Script {
  SKY_SCRIPT(Z_Set_Audio_Boss)

 public:
  Z_Camera* camera_Sha = nullptr;
  AudioSource* audi = nullptr;
  // 0, 1 punches; 2 big boom; 3 beam; 4 a fighter's fall; 5 an energy ball.
  std::vector<std::string> audi_Clip;
  int number_Score_Punch_Audi = 0;

  void awake() override;
  void start() override;

  void Add_Camera_Shaker_Punch();
  void Add_Camera_Shaker_Big_Boom();
  void Add_Tivra_Sound();
  void Add_Player_Or_Boss_Die_Sound();
  void Add_Ball_Sound();

 private:
  void play(int clip);
};

}  // namespace sky
