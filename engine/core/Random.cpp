/*
 * Produces repeatable random values: reseed fills the state, next advances it, and the other draws
 * are built on next. The same seed gives the same results only if the calls also come in the same
 * order.
 */
#include "engine/core/Random.hpp"

namespace sky {
namespace {
std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
std::uint64_t rotl(std::uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}
}  // namespace

void Random::reseed(std::uint64_t seed) {
  // splitmix advances the local seed on each pass, so the words differ even for seed 0; an
  // all-zero state would yield zeros forever.
  for (auto& s : s_) s = splitmix(seed);
}

// xoshiro256**: small, fast and well tested.
std::uint64_t Random::next() {
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

int Random::rangeInt(int a, int b) {
  if (a > b) {
    int t = a;
    a = b;
    b = t;
  }
  // Both ends count, so 1 to 6 gives a span of 6. Widening to 64 bits first keeps b - a from
  // overflowing int.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a) + 1;
  // Rejection sampling keeps every value equally likely.
  const std::uint64_t limit = UINT64_MAX - (UINT64_MAX % span);
  std::uint64_t r;
  do r = next();
  while (r >= limit);
  return static_cast<int>(a + static_cast<std::int64_t>(r % span));
}

float Random::value01() {
  // 24 bits over [0, 2^24] inclusive so that both ends can come up.
  const std::uint64_t r = next() % ((1u << 24) + 1);
  return static_cast<float>(r) / static_cast<float>(1u << 24);
}

float Random::rangeFloat(float a, float b) {
  return a + (b - a) * value01();
}

Vec3 Random::insideUnitSphere() {
  for (;;) {
    // Each try takes three draws, so the number used varies with rejected points.
    Vec3 p{rangeFloat(-1, 1), rangeFloat(-1, 1), rangeFloat(-1, 1)};
    if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.f) return p;
  }
}

}  // namespace sky
