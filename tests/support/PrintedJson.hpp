#pragma once
// The JSON answers a scripted run printed on standard output.

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace sky::test {

// Every top-level JSON value the run printed, in order (dumps start with "{" on a line of its
// own and end with "}" on one).
inline std::vector<nlohmann::json> printedJson(const std::string& out) {
  std::vector<nlohmann::json> values;
  std::istringstream in(out);
  std::string line, block;
  bool inside = false;
  while (std::getline(in, line)) {
    if (!inside && line == "{") inside = true;
    if (inside) block += line + "\n";
    if (inside && line == "}") {
      values.push_back(nlohmann::json::parse(block, nullptr, false));
      block.clear();
      inside = false;
    }
  }
  return values;
}

}  // namespace sky::test
