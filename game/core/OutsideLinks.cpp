#include "game/core/OutsideLinks.hpp"

#include "engine/core/Engine.hpp"

namespace sky {

std::string linkAddress(Engine& engine, const char* name) {
  const Services& s = engine.services();
  return s.setting ? s.setting(name) : std::string();
}

bool openLink(Engine& engine, const char* name) {
  const std::string address = linkAddress(engine, name);
  const Services& s = engine.services();
  return !address.empty() && s.openUrl && s.openUrl(address);
}

}  // namespace sky
