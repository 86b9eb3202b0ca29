#include "engine/platform/AdService.hpp"

#include <algorithm>
#include <utility>
#include <vector>

namespace sky {

namespace {
// One entry per engine that has a service; tests run several engines one after another, and
// each owner removes its entry before it goes, so no entry outlives its engine.
std::vector<std::pair<const Engine*, AdService*>>& services() {
  static std::vector<std::pair<const Engine*, AdService*>> list;
  return list;
}
}  // namespace

void setAdServiceFor(const Engine& engine, AdService* service) {
  auto& list = services();
  std::erase_if(list, [&](const auto& e) { return e.first == &engine; });
  if (service) list.emplace_back(&engine, service);
}

AdService* adServiceFor(const Engine& engine) {
  for (const auto& [e, s] : services())
    if (e == &engine) return s;
  return nullptr;
}

}  // namespace sky
