#pragma once
#include <cstdint>

#include "engine/math/Vec.hpp"

namespace sky {

// The one random source game logic may use. Seeded, and the same sequence on every machine:
// it does not lean on the standard library's distributions, whose results differ between
// implementations.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { reseed(seed); }
  void reseed(std::uint64_t seed);

  std::uint64_t next();                // 64 uniformly random bits
  int rangeInt(int a, int b);          // uniform over a..b inclusive (either order)
  float rangeFloat(float a, float b);  // uniform over the closed interval [a, b]
  float value01();                     // uniform over [0, 1]
  Vec3 insideUnitSphere();             // uniform inside the unit ball

 private:
  std::uint64_t s_[4]{};
};

}  // namespace sky
