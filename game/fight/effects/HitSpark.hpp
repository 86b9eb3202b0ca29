#pragma once
// A hit spark on a fighter that takes a blow, for both sides: a little up and to the right of
// where it stands, turned by chance, from the fight's shared effect pool.

#include "engine/math/Vec.hpp"

namespace sky {

class Effect_Controller;
class Random;

// Spark `number`: 1 normal hit, 2 heavy hit, 3 guarded hit. Draws nothing when there is no
// effect pool.
void showHitSpark(Effect_Controller* effects, Random& random, Vec3 at, int number);

}  // namespace sky
