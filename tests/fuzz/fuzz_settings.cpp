// The settings file is the player's to edit: any bytes in it must read as settings (every field
// within its range) or be refused with a reason, never crash; what reads writes a file that
// reads back as the same settings.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/resources/Json.hpp"
#include "game/settings/Settings.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  nlohmann::json j;
  std::string why;
  if (!sky::parseJsonLimited(text, j, why)) return 0;
  sky::Settings s;
  if (!sky::settingsFromJson(j, s, why)) {
    if (why.empty()) __builtin_trap();
    return 0;
  }
  sky::Settings again;
  const std::string written = sky::settingsToJson(s).dump(2);
  if (!sky::settingsFromJson(nlohmann::json::parse(written), again, why) || !(again == s))
    __builtin_trap();
  if (sky::settingsToJson(again).dump(2) != written) __builtin_trap();
  return 0;
}
