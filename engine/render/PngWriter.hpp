#pragma once
// Writes pictures as PNG files: 8-bit RGBA, deflated with zlib. Screenshots are all the game
// ever writes, so a few dozen lines of our own replace an image library and its codecs.

#include <cstdint>
#include <string>
#include <vector>

namespace sky {

// `pixels` are 0xAARRGGBB words, row by row (`width` x `height`). Returns false with `error`
// set if the file cannot be written.
bool writePng(const std::string& path, int width, int height,
              const std::vector<std::uint32_t>& pixels, std::string& error);

// The same file's bytes, for callers that keep or send it themselves.
std::vector<std::uint8_t> encodePng(int width, int height,
                                    const std::vector<std::uint32_t>& pixels);

}  // namespace sky
