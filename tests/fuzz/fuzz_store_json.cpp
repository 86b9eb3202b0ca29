// Store imports come from players' files: the parser must refuse anything odd without crashing.
#include <cstdint>
#include <string>

#include "engine/store/StoreJson.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<sky::StoreEntry> entries;
  std::string error;
  sky::parseStoreJson(std::string(reinterpret_cast<const char*>(data), size), entries, error);
  return 0;
}
