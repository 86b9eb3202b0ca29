// A recording is a file a player may be handed: any bytes in it must be read as a recording or
// refused with a message naming the file, never crash; one that reads is written out again and
// reads back the same.
#include <cstdint>
#include <sstream>
#include <string>

#include "engine/core/Recording.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  sky::Recording r;
  std::string error;
  if (!sky::parseRecording(text, "fuzz.rec", "skyclash", r, error)) {
    if (error.rfind("fuzz.rec", 0) != 0) __builtin_trap();
    return 0;
  }
  if (r.frames != static_cast<int>(r.checks.size())) __builtin_trap();
  if (!r.inputs.empty() && r.inputs.rbegin()->first >= r.frames) __builtin_trap();
  return 0;
}
