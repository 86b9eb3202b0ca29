#pragma once
#include <nlohmann/json.hpp>
#include <string>

namespace sky {

constexpr std::size_t kMaxJsonBytes = 4u << 20;
constexpr int kMaxJsonDepth = 64;

// Parses outside JSON safely: refuses files over kMaxJsonBytes and nesting deeper than
// kMaxJsonDepth (deep nesting can overflow the stack later), never throws.
bool parseJsonLimited(const std::string& text, nlohmann::json& out, std::string& error);

}  // namespace sky
