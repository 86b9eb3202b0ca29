// Text from outside on its way to the screen, the log and the answers: whatever the bytes, what
// comes out is valid UTF-8 with no control character that steers a terminal, the same text
// comes back unchanged when it was already so, and a stream fed it in two pieces gives the same.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/core/SafeText.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string valid = sky::validUtf8(bytes);
  const std::string shown = sky::printableText(bytes);
  if (sky::validUtf8(valid) != valid || sky::validUtf8(shown) != shown) __builtin_trap();
  for (const char c : shown) {
    const auto u = static_cast<unsigned char>(c);
    if ((u < 0x20 && c != '\t' && c != '\n' && c != '\r') || u == 0x7F) __builtin_trap();
  }
  if (sky::printableText(shown) != shown) __builtin_trap();
  // The dump of a notice: a JSON string of valid UTF-8 never throws.
  const std::string dumped = nlohmann::json(valid).dump();
  if (dumped.empty()) __builtin_trap();
  std::ostringstream whole, split;
  {
    sky::PrintableStream s(whole);
    s << bytes;
  }
  {
    sky::PrintableStream s(split);
    s << bytes.substr(0, size / 2) << std::flush << bytes.substr(size / 2);
  }
  if (whole.str() != shown || split.str() != shown) __builtin_trap();
  return 0;
}
