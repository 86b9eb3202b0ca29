// Animation sets are read and then played: a set the loader accepts must also play safely,
// whatever its states, transitions, windows and parameters say, and whatever values the game
// gives its parameters.
#include <cstdint>
#include <string>

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/store/KeyValueStore.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto controller = sky::parseAnimatorController(text, "fuzz.json", error);
  if (!controller) return 0;

  // A world of its own per input, so each input gives back all it took (the fuzzer looks for
  // leaks by counting) and no input's log or objects carry over to the next.
  sky::MemoryStore store;
  sky::Engine engine({1, &store, ""});
  sky::GameObject& object = engine.create("fuzzed");
  engine.create("hitbox", &object);  // a child the windows may name
  auto& animator = object.add<sky::Animator>();
  if (animator.setController(controller)) {
    // The input's own bytes pick the parameter values and the step lengths, so the fuzzer can
    // steer the state machine through its transitions.
    std::uint32_t h = 2166136261u;
    for (std::size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
    for (int step = 0; step < 90; ++step) {
      h = h * 1103515245u + 12345u;
      const auto& params = controller->parameters;
      if (!params.empty()) {
        const auto& p = params[(h >> 8) % params.size()];
        const int value = static_cast<int>((h >> 20) % 5) - 1;
        switch (p.type) {
          case sky::AnimParamType::Trigger:
            if (value > 1)
              animator.setTriggerExclusive(p.name);
            else
              animator.setTrigger(p.name);
            break;
          case sky::AnimParamType::Bool:
            animator.setBool(p.name, value > 0);
            break;
          case sky::AnimParamType::Int:
            animator.setInteger(p.name, value);
            break;
        }
      }
      if (step == 45 && !controller->states.empty())
        animator.play(controller->states[(h >> 4) % controller->states.size()].name);
      if (step == 60) animator.resetTriggers();
      animator.speed = (h & 0x7) == 0 ? 0.f : 1.f;
      animator.advance(static_cast<float>((h >> 12) % 64) / 60.f);
      (void)animator.normalizedTime();
      (void)animator.stateName();
    }
  }
  return 0;
}
