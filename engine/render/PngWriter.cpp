/*
 * Encodes a picture as a PNG in memory and optionally saves it. Rows are filtered into one buffer,
 * deflated in a single call, then wrapped in the signature and three chunks. The file writer
 * encodes first, so a picture that cannot be encoded never creates or truncates a file.
 */
#include "engine/render/PngWriter.hpp"

#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace sky {

namespace {

// Most significant byte first, the order PNG uses for its integers.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 24));
  out.push_back(static_cast<std::uint8_t>(v >> 16));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v));
}

// The length counts the data alone, while the checksum covers type and data; hence `start` is
// taken after the length is written.
void chunk(std::vector<std::uint8_t>& out, const char type[4], const std::uint8_t* data,
           std::size_t n) {
  put32(out, static_cast<std::uint32_t>(n));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  if (n) out.insert(out.end(), data, data + n);
  uLong crc = crc32(0, nullptr, 0);
  crc = crc32(crc, out.data() + start, static_cast<uInt>(n + 4));
  put32(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> encodePng(int width, int height,
                                    const std::vector<std::uint32_t>& pixels) {
  const std::size_t w = width > 0 ? static_cast<std::size_t>(width) : 0;
  const std::size_t h = height > 0 ? static_cast<std::size_t>(height) : 0;
  // An empty result is the failure signal writePng tests for; surplus pixels are ignored.
  if (w == 0 || h == 0 || pixels.size() < w * h) return {};
  // Each row: filter "Sub" (the difference to the pixel on the left), which suits smooth
  // gradients and flat panels alike, then R, G, B, A.
  std::vector<std::uint8_t> raw(h * (1 + w * 4));
  for (std::size_t y = 0; y < h; ++y) {
    std::uint8_t* row = &raw[y * (1 + w * 4)];
    row[0] = 1;
    // Starts at zero on each row, so the first pixel is stored as it is. Differences wrap modulo
    // 256: 10 after 250 is stored as 16, and the decoder's addition wraps back to 10.
    std::uint8_t prev[4] = {0, 0, 0, 0};
    for (std::size_t x = 0; x < w; ++x) {
      const std::uint32_t p = pixels[y * w + x];
      const std::uint8_t px[4] = {static_cast<std::uint8_t>(p >> 16),
                                  static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p),
                                  static_cast<std::uint8_t>(p >> 24)};
      for (int k = 0; k < 4; ++k) {
        row[1 + x * 4 + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(px[k] - prev[k]);
        prev[k] = px[k];
      }
    }
  }
  // Room for the worst case; compress2 then replaces packedSize with the real length, which the
  // resize below trims to.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<std::uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
    return {};
  packed.resize(packedSize);

  std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<std::uint8_t> header;
  put32(header, static_cast<std::uint32_t>(w));
  put32(header, static_cast<std::uint32_t>(h));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, filtered, no interlace
  chunk(out, "IHDR", header.data(), header.size());
  chunk(out, "IDAT", packed.data(), packed.size());
  chunk(out, "IEND", nullptr, 0);
  return out;
}

bool writePng(const std::string& path, int width, int height,
              const std::vector<std::uint32_t>& pixels, std::string& error) {
  const std::vector<std::uint8_t> bytes = encodePng(width, height, pixels);
  if (bytes.empty()) {
    error = "could not encode a " + std::to_string(width) + "x" + std::to_string(height) +
            " picture for " + path;
    return false;
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f.get()) != bytes.size()) {
    error = "could not write " + path + ": " + std::strerror(errno);
    return false;
  }
  // Closing flushes buffered bytes, so a late write error can first show here. release() keeps the
  // deleter from closing the file a second time.
  if (std::fclose(f.release()) != 0) {
    error = "could not write " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace sky
