#include "engine/platform/AdService.hpp"

#include "engine/core/Engine.hpp"

namespace sky {

namespace {
// The engine's own entry: gone with the engine, so two engines (tests run several, the simulator
// several at once) never see each other's service.
struct AdServiceEntry {
  AdService* service = nullptr;
};
}  // namespace

void setAdServiceFor(Engine& engine, AdService* service) {
  engine.state<AdServiceEntry>().service = service;
}

AdService* adServiceFor(Engine& engine) {
  return engine.state<AdServiceEntry>().service;
}

}  // namespace sky
