#include "game/challenge/Challenger_Boss_Controller.hpp"

namespace sky {

const MethodTable& Challenger_Boss_Controller::methodTable() {
  static const MethodTable table =
      Methods<Challenger_Boss_Controller>("Challenger_Boss_Controller").build();
  return table;
}

void Challenger_Boss_Controller::selectChallenge(int ladderLevel, int health, int damage, int balls,
                                                 int points, int dp,
                                                 std::vector<std::string> bossPaths) {
  level_Boss_Chanllenger_Static = ladderLevel;
  health_Boss_Chanllenger_Static = health;
  dame_Boss_Chanllenger_Static = damage;
  ball_Reward_Value_Static = balls;
  point_Reward_Value_Static = points;
  skill_Reward_Value_Static = dp;
  number_Boss_Spawn_Static = static_cast<int>(bossPaths.size());
  name_Boss_Static = std::move(bossPaths);
}

}  // namespace sky
