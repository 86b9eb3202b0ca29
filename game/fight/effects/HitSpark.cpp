/*
 * Places a spark with a random offset and turn; the null check precedes the draws, so without a
 * pool the random sequence stays untouched.
 */
#include "game/fight/effects/HitSpark.hpp"

#include "engine/core/Random.hpp"
#include "game/fight/effects/Effect_Controller.hpp"

namespace sky {

void showHitSpark(Effect_Controller* effects, Random& random, Vec3 at, int number) {
  if (!effects) return;
  const float right = random.rangeFloat(0.1f, 0.2f);
  const float up = random.rangeFloat(0.1f, 0.2f);
  const auto turn = static_cast<float>(random.rangeInt(0, 179));
  effects->Add_Spect_Attack_Effect({at.x + right, at.y + up, 0}, number, {0, 0, turn});
}

}  // namespace sky
