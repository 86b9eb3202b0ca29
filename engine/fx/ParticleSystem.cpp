/*
 * Emits particles in a random fan around a direction, then ages, moves and fades them in
 * simulate(). play() seeds the generator once from the object's id, so later plays continue the
 * same sequence.
 */
#include "engine/fx/ParticleSystem.hpp"

#include <cmath>

namespace sky {

void ParticleSystem::play() {
  if (!seeded_) {
    rng_.reseed(gameObject().id() * 7919u + 17);
    seeded_ = true;
  }
  playing_ = loop;
  if (burst > 0) emit(burst);
  // A one-shot without a burst emits a whole lifetime's worth at once: 40 per second for 0.6 s
  // gives 24.
  if (!loop && burst == 0) emit(static_cast<int>(rate * lifetime));
}

void ParticleSystem::stop() {
  playing_ = false;
}
void ParticleSystem::clear() {
  particles_.clear();
  playing_ = false;
}

void ParticleSystem::emit(int count) {
  const Vec3 origin = worldSpace ? gameObject().position() : Vec3{};
  // Particles beyond the cap are dropped, not postponed.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    const float a = (direction + rng_.rangeFloat(-spread / 2, spread / 2)) * kDegToRad;
    const float s = speed * rng_.rangeFloat(0.5f, 1.f);
    particles_.push_back({{origin.x, origin.y},
                          {std::cos(a) * s, std::sin(a) * s},
                          0,
                          lifetime * rng_.rangeFloat(0.7f, 1.f),
                          startSize,
                          startColor});
  }
}

void ParticleSystem::simulate(float dt) {
  if (dt <= 0) return;
  if (playing_ && gameObject().activeInHierarchy()) {
    carry_ += rate * dt;
    const int n = static_cast<int>(carry_);
    // Keeps the fraction for later steps. At rate 40 and dt 0.02, the first step emits none; the
    // second reaches 1.6, emits one and keeps 0.6.
    carry_ -= n;
    emit(n);
  }
  for (auto& p : particles_) {
    p.life += dt;
    p.vel.y -= gravity * dt;
    p.pos = p.pos + p.vel * dt;
    const float t = clampf(p.life / p.maxLife, 0, 1);
    p.color = lerpColor(startColor, endColor, t);
    p.size = lerpf(startSize, endSize, t);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.life >= p.maxLife; });
}

}  // namespace sky
