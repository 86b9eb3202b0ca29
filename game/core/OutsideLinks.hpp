#pragma once
// The game's outside pages: its store page, its community page and its privacy policy. Their
// addresses are configuration (assets/config/links.json, read by the program at start); one
// left empty or out is not set, and the button that would open it is not shown.

#include <string>

namespace sky {

class Engine;

namespace links {
inline constexpr const char* kStore = "store";
inline constexpr const char* kSocial = "social";
inline constexpr const char* kPrivacy = "privacy";
inline constexpr const char* kAll[] = {kStore, kSocial, kPrivacy};
}  // namespace links

// The configured address of the page `name` (one of links::kAll), "" when it is not set.
std::string linkAddress(Engine& engine, const char* name);
// Opens the page in the system browser; false when it is not set or could not be opened.
bool openLink(Engine& engine, const char* name);

}  // namespace sky
