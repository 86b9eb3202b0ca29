// One engine frame of a busy scene: 300 active objects, each with a collider, an animator and a
// script, and 50 delayed calls waiting.
#include <benchmark/benchmark.h>

#include "engine/anim/Animator.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Script.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/store/KeyValueStore.hpp"

namespace sky {
namespace {

class Mover : public Script {
  SKY_SCRIPT(Mover)
 public:
  float phase = 0;
  int hits = 0, events = 0;
  void update() override {
    phase += engine().time().deltaTime;
    auto& t = gameObject().transform.localPosition;
    // The fraction of phase picks the direction: at 3.2 x grows by 0.01, at 3.7 it shrinks, so the
    // objects sway about their places instead of drifting away.
    t.x += (phase - static_cast<int>(phase) < 0.5f ? 0.01f : -0.01f);
  }
  void onTriggerEnter(const Contact&) override { ++hits; }
  void Tick() { ++events; }
  void Never() {}
};

// The clip's events and invoke() name their methods by string, so both names must be listed here.
// The table is built once and shared by every Mover.
const MethodTable& Mover::methodTable() {
  static const MethodTable t =
      Methods<Mover>("Mover").add("Tick", &Mover::Tick).add("Never", &Mover::Never).build();
  return t;
}

// Idle loops and calls Tick in each pass; Go leads to Hit from any state, and Hit falls back to
// Idle at its end.
constexpr const char* kClip = R"({
  "parameters":[{"name":"Go","type":"trigger"}],
  "states":[{"name":"Idle","length":0.5,"loop":true,"events":[{"time":0.25,"method":"Tick"}]},
            {"name":"Hit","length":0.3,"events":[{"time":0.1,"method":"Tick"}]}],
  "transitions":[{"from":"Any","to":"Hit","conditions":[{"param":"Go"}]},
                 {"from":"Hit","to":"Idle","atEnd":true}]})";

void BM_Frame300(benchmark::State& state) {
  MemoryStore store;
  Engine engine({1, &store, ""});
  engine.registerScene("Bench", [](Engine&) {});
  engine.switchSceneNow("Bench");
  std::string error;
  auto controller = parseAnimatorController(kClip, "bench.json", error);
  std::vector<Mover*> movers;
  for (int i = 0; i < 300; ++i) {
    auto& o = engine.create("o" + std::to_string(i));
    // Thirty columns by ten rows: object 31 stands at (1.5, 1.5).
    o.transform.localPosition = {static_cast<float>(i % 30) * 1.5f,
                                 static_cast<float>(i / 30) * 1.5f, 0};
    o.add<Collider>(Collider::box({1, 1}));
    movers.push_back(&o.add<Mover>());
    o.add<Animator>().setController(controller);
  }
  // The huge delay keeps these calls pending while the frames are measured.
  for (int i = 0; i < 50; ++i) movers[i]->invoke("Never", 1e6f);
  // One frame runs untimed, so first-frame work stays out of the figure.
  engine.frame();
  int n = 0;
  for (auto _ : state) {
    // Every tenth frame triggers one object. As n is then a multiple of 10, thirty of them take
    // turns: n = 310 picks number 10.
    if (++n % 10 == 0) movers[n % 300]->gameObject().get<Animator>()->setTrigger("Go");
    engine.frame();
  }
  state.counters["pending_calls"] = engine.pendingInvokeCount();
}
BENCHMARK(BM_Frame300)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sky

BENCHMARK_MAIN();
