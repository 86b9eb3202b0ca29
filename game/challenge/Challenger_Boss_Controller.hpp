#pragma once
// A level button of the boss-challenge screen. Pressing play copies the chosen challenge into the
// class-wide values below, which outlive the screen: the challenge fight reads them once when it
// is set up. (The button's own behaviour on the screen is built with the challenge screen.)

#include <string>
#include <vector>

#include "engine/core/Script.hpp"

namespace sky {

class Challenger_Boss_Controller : public Script {
  SKY_SCRIPT(Challenger_Boss_Controller)

 public:
  // The selected challenge.
  static inline int health_Boss_Chanllenger_Static = 0;  // health argument of every boss
  static inline int dame_Boss_Chanllenger_Static = 0;    // damage argument of every boss
  static inline int level_Boss_Chanllenger_Static = 0;   // ladder level
  static inline int ball_Reward_Value_Static = 0;
  static inline int point_Reward_Value_Static = 0;
  static inline int skill_Reward_Value_Static = 0;          // DP
  static inline int number_Boss_Spawn_Static = 0;           // line-up size, 1..4
  static inline std::vector<std::string> name_Boss_Static;  // boss paths, in fighting order

  // Sets the whole selection at once; the line-up size follows from the paths.
  static void selectChallenge(int ladderLevel, int health, int damage, int balls, int points,
                              int dp, std::vector<std::string> bossPaths);
  // Back to nothing chosen (a new game run).
  static void clearSelection() { selectChallenge(0, 0, 0, 0, 0, 0, {}); }
};

}  // namespace sky
