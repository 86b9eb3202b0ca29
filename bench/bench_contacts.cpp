// Contact finding where it gets crowded: 30 s of a story fight's logic frames with 60 shots in
// the air (ten times a busy fight's) flying through the arena's band, and the trigger physics alone
// with every collider in one band of x (shots stacked over the arena) or one band of y (the
// side-on case).
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/physics/Physics.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "game/core/CrossScene.hpp"
#include "game/fight/player/PlayerController.hpp"
#include "game/scenes/Scenes.hpp"

namespace sky {
namespace {

constexpr int kShots = 60;

// Shots with no one to answer them: they only cost the finding of contacts.
void addShots(Engine& engine, Vec2 spread, Vec2 step) {
  for (int i = 0; i < kShots; ++i) {
    auto& shot = engine.create("Bench_Shot");
    shot.tag = "Bench_Shot";
    shot.transform.localPosition = {spread.x + step.x * static_cast<float>(i),
                                    spread.y + step.y * static_cast<float>(i), 0};
    shot.add<Collider>(Collider::circle(0.3f));
    shot.add<Body>().velocity = {i % 2 ? 6.f : -6.f, 0};
  }
}

// Shots that leave the arena come back in from the other side.
void wrap(Engine& engine) {
  for (const auto& o : engine.objects()) {
    if (o->tag != "Bench_Shot") continue;
    Vec3 p = o->transform.localPosition;
    if (std::fabs(p.x) > 11) p.x = -std::copysign(10.9f, p.x);
    o->transform.localPosition = p;
  }
}

void BM_FightFrameWithShots(benchmark::State& state) {
  MemoryStore store;
  Engine engine({12345, &store, SKY_ASSET_DIR});
  registerGameScenes(engine);
  crossScene(engine).number_Fly_Or_Nomar_Or_BossTown = 2;
  crossScene(engine).this_Level = 1;
  if (!engine.switchSceneNow("Play")) {
    state.SkipWithError("no fight scene");
    return;
  }
  engine.frame();
  auto* player = engine.findWithTag("Player")->get<PlayerController>();
  for (int i = 0; i < 600 && !player->is_Player_Begin; ++i) engine.frame();  // the opening
  addShots(engine, {-10, -2.5f}, {0.33f, 0.05f});
  int frame = 0;
  for (auto _ : state) {
    // The fighter keeps walking at the boss and attacking, so the hit-boxes come and go.
    if (player->boss_Object) {
      const float gap = player->boss_Object->position().x - player->gameObject().position().x;
      engine.input().setJoystickAxis("Horizontal",
                                     std::fabs(gap) > 2.2f ? (gap > 0 ? 1.f : -1.f) : 0.f);
    }
    if (++frame % 6 == 0) player->Attack_Combo_Player();
    engine.frame();
    wrap(engine);
  }
  state.counters["colliders"] = static_cast<double>(engine.physics().colliderCount());
  state.counters["time_scale"] = engine.time().timeScale;  // 0 would mean the fight stopped
}
BENCHMARK(BM_FightFrameWithShots)->Iterations(1800)->Unit(benchmark::kMicrosecond);

// Physics alone: argument 0 puts everything in one band of y, 1 in one band of x.
void BM_ContactsOneBand(benchmark::State& state) {
  MemoryStore store;
  Engine engine({1, &store, ""});
  engine.registerScene("Bench", [](Engine&) {});
  engine.switchSceneNow("Bench");
  if (state.range(0) == 0)
    addShots(engine, {-10, -2.5f}, {0.33f, 0.01f});
  else
    addShots(engine, {0.f, -6}, {0.01f, 0.2f});
  for (auto _ : state) {
    engine.physics().step(0.02f);
    wrap(engine);
  }
  state.SetLabel(state.range(0) == 0 ? "one band of y" : "one band of x");
}
BENCHMARK(BM_ContactsOneBand)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace sky

BENCHMARK_MAIN();
