#include "engine/core/Log.hpp"

namespace sky {

void Log::write(Level level, const std::string& text) {
  // Keep a bounded history: a long session must not grow without end.
  if (lines_.size() >= 4096) lines_.erase(lines_.begin(), lines_.begin() + 1024);
  lines_.push_back({level, text});
  if (level == Level::Error) ++errors_;
  if (sink_) sink_(level, text);
}

bool Log::contains(const std::string& fragment) const {
  for (const auto& l : lines_)
    if (l.text.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace sky
