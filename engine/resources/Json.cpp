/*
 * Checks the size before parsing, watches the depth through the parser's callback, and turns an
 * exceeded limit or a syntax error into false plus a message.
 */
#include "engine/resources/Json.hpp"

namespace sky {

bool parseJsonLimited(const std::string& text, nlohmann::json& out, std::string& error) {
  if (text.size() > kMaxJsonBytes) {
    error = "file is larger than " + std::to_string(kMaxJsonBytes) + " bytes";
    return false;
  }
  bool tooDeep = false;
  auto guard = [&](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
    if (depth > kMaxJsonDepth) tooDeep = true;
    return !tooDeep;
  };
  try {
    out = nlohmann::json::parse(text, guard, /*allow_exceptions=*/true);
  } catch (const nlohmann::json::exception& e) {
    error = tooDeep ? "nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels"
                    : std::string("not valid JSON: ") + e.what();
    return false;
  }
  // A callback that returns false only discards values and does not throw, so well-formed text
  // nested too deep gets past the catch.
  if (tooDeep) {
    error = "nesting deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    return false;
  }
  return true;
}

}  // namespace sky
