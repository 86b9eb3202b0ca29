#pragma once
// Particle effects, moved in the logic frame with their own seeded generator so that they never
// disturb the game's random draws and look the same on every run.

#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Random.hpp"

namespace sky {

class ParticleSystem final : public Component {
 public:
  struct Particle {
    Vec2 pos, vel;
    float life, maxLife, size;
    Color color;
  };

  // Tuning, world units and seconds.
  Color startColor{1, 0.9f, 0.4f, 1};
  Color endColor{1, 0.3f, 0.1f, 0};
  float rate = 40;  // particles per second while playing
  int burst = 0;    // particles emitted at once by play()
  float lifetime = 0.6f;
  float speed = 3;
  float spread = 360;    // degrees around `direction`
  float direction = 90;  // degrees, 90 = up
  float gravity = 0;
  float startSize = 0.25f, endSize = 0.05f;
  bool loop = true;
  bool additive = true;
  bool worldSpace = true;
  int maxParticles = 300;

  void play();
  void stop();  // stops emitting; live particles fade out
  void clear();
  bool isPlaying() const { return playing_; }
  bool alive() const { return playing_ || !particles_.empty(); }
  const std::vector<Particle>& particles() const { return particles_; }

  void simulate(float dt);

 private:
  void emit(int count);
  std::vector<Particle> particles_;
  bool playing_ = false;
  float carry_ = 0;
  Random rng_{0};
  bool seeded_ = false;
};

}  // namespace sky
