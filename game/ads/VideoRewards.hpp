#pragma once
// The caption of an offer that pays for a rewarded video. It is built from what the video pays,
// so an offer never promises more (or less) than a watched video gives.

#include <string>

namespace sky {

// "+200" for an offer that pays 200 balls.
inline std::string videoGainCaption(int balls) {
  return "+" + std::to_string(balls);
}

}  // namespace sky
