#pragma once
// Big pictures kept on disk between runs. Rasterising a backdrop is most of what a new screen
// waits for, and the same build of the game draws the same picture every time: a file named by
// the build and the picture's hash is read back in a millisecond or two. Files another build
// made are cleared away; past the budget the oldest go. A damaged or unreadable file is only a
// picture to rasterise again.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/render/Raster.hpp"

namespace sky {

class PictureDiskCache {
 public:
  static constexpr std::uintmax_t kBudgetBytes = 48u << 20;
  // A picture is kept only while the disk keeps this much free beside it: the saves and
  // everything else on the disk come before a cache.
  static constexpr std::uintmax_t kKeepFreeBytes = 64u << 20;
  static constexpr bool roomFor(std::uintmax_t available, std::uintmax_t bytes) {
    return available >= bytes && available - bytes >= kKeepFreeBytes;
  }

  // Keeps nothing when `folder` or `build` is empty.
  PictureDiskCache(std::string folder, std::string build);

  bool enabled() const { return !folder_.empty(); }
  // Safe to call from several threads at once.
  std::optional<Picture> load(std::uint64_t key) const;
  // The picture straight into `w` x `h` pixels at `dst` (rows `pitch` pixels apart), when one
  // of that size was kept; `opaque` tells whether every pixel is. Nothing is written otherwise.
  bool loadInto(std::uint64_t key, int w, int h, std::uint32_t* dst, int pitch, bool& opaque) const;
  void save(std::uint64_t key, const Picture& pic);
  // The same from `w` x `h` pixels at `pixels`, rows `pitch` pixels apart (a texture's own).
  void save(std::uint64_t key, int w, int h, const std::uint32_t* pixels, std::ptrdiff_t pitch,
            bool opaque);

  // What tells this build of the program from any other (its linker's build id), or "" when
  // it has none.
  static std::string thisBuild();

 private:
  std::string path(std::uint64_t key) const;
  void keepToBudget();

  std::string folder_, build_;
};

}  // namespace sky
