#pragma once
// An aimed ball: flies straight to a point and bursts there, or earlier on the other side's
// hurt-box. Serves the fighter's energy balls, blades and big blast as well as the boss's balls;
// the side marker set on the template decides whose shapes make it burst.

#include "engine/core/Script.hpp"
#include "engine/math/Vec.hpp"

namespace sky {

class Animator;
class Look;

class Ball_Skill_Controller : public Script {
  SKY_SCRIPT(Ball_Skill_Controller)

 public:
  static constexpr int kBossBall = 5;
  static constexpr int kPlayerBall = 10;

  Animator* ani = nullptr;
  float speed = 25;
  Vec3 target_Objec;
  int boss_Player_Ball_Skill = 0;  // set on the template: 5 boss ball, 10 player ball
  bool is_Exploy_Ball = false;

  void awake() override;
  void update() override;
  void onTriggerEnter(const Contact& contact) override;
  void inspect(nlohmann::json& fields) const override;

  // Arms the ball: speed, facing angle (degrees about z) and the point it flies to. It neither
  // moves nor shows the ball.
  void Add_Para_Ball(float speed, float angle, Vec3 target);
  // End of the burst clip: back to the parking point, ready for reuse.
  void End_Ball_Exploy();

 private:
  void burst();
  void park();
  void showAtHandHeight();
  Look* look_ = nullptr;  // the drawn look, on the child raised to hand height
  GameObject* drawn_ = nullptr;
  Vec2 lookSize_{1, 1};
  float burstTime_ = 0;
};

}  // namespace sky
