#include "engine/render/PictureDiskCache.hpp"

#include <elf.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace sky {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'S', 'K', 'Y', 'P', 'I', 'C', '1', '\n'};
constexpr std::uint32_t kMaxSide = 8192;
constexpr const char* kSuffix = ".pic";

struct Header {
  char magic[8];
  std::uint32_t width, height, opaque, spare;
};

#ifndef __EMSCRIPTEN__
int findBuildId(dl_phdr_info* info, std::size_t, void* out) {
  // The first object is the program itself.
  auto& id = *static_cast<std::string*>(out);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_NOTE) continue;
    const auto* p = reinterpret_cast<const unsigned char*>(info->dlpi_addr + ph.p_vaddr);
    const auto* end = p + ph.p_memsz;
    while (p + sizeof(ElfW(Nhdr)) <= end) {
      const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(p);
      const auto* name = p + sizeof(ElfW(Nhdr));
      const auto* desc = name + ((note->n_namesz + 3) & ~3u);
      if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 &&
          std::memcmp(name, "GNU", 4) == 0 && desc + note->n_descsz <= end) {
        char hex[3];
        for (std::uint32_t k = 0; k < note->n_descsz; ++k) {
          std::snprintf(hex, sizeof hex, "%02x", desc[k]);
          id += hex;
        }
        return 1;
      }
      p = desc + ((note->n_descsz + 3) & ~3u);
    }
  }
  return 1;  // only the program counts
}
#endif

}  // namespace

std::string PictureDiskCache::thisBuild() {
  static const std::string id = [] {
    std::string out;
#ifndef __EMSCRIPTEN__
    dl_iterate_phdr(findBuildId, &out);
#endif
    // A browser's program has no headers to read: no id, so it keeps no pictures.
    return out;
  }();
  return id;
}

PictureDiskCache::PictureDiskCache(std::string folder, std::string build)
    : folder_(std::move(folder)), build_(std::move(build)) {
  if (build_.empty()) folder_.clear();
  if (folder_.empty()) return;
  std::error_code ec;
  fs::create_directories(folder_, ec);
  // What other builds left is of no use to this one, nor a write that was cut short (should
  // another game be writing that one right now, its picture is only not kept).
  for (const auto& f : fs::directory_iterator(folder_, ec)) {
    const std::string name = f.path().filename().string();
    if ((name.ends_with(kSuffix) && !name.starts_with(build_ + "-")) || name.ends_with(".tmp"))
      fs::remove(f.path(), ec);
  }
}

std::string PictureDiskCache::path(std::uint64_t key) const {
  char name[32];
  std::snprintf(name, sizeof name, "-%016llx", static_cast<unsigned long long>(key));
  return folder_ + "/" + build_ + name + kSuffix;
}

namespace {
// The file's header, when it is one of ours; `in` is then at the first pixel.
bool readHeader(std::ifstream& in, Header& h) {
  return in.read(reinterpret_cast<char*>(&h), sizeof h) &&
         std::memcmp(h.magic, kMagic, sizeof kMagic) == 0 && h.width > 0 && h.height > 0 &&
         h.width <= kMaxSide && h.height <= kMaxSide;
}
}  // namespace

std::optional<Picture> PictureDiskCache::load(std::uint64_t key) const {
  if (!enabled()) return std::nullopt;
  std::ifstream in(path(key), std::ios::binary);
  Header h{};
  if (!readHeader(in, h)) return std::nullopt;
  Picture pic{static_cast<int>(h.width), static_cast<int>(h.height),
              std::vector<std::uint32_t>(static_cast<std::size_t>(h.width) * h.height),
              h.opaque != 0};
  const auto bytes = static_cast<std::streamsize>(pic.pixels.size() * sizeof(std::uint32_t));
  if (!in.read(reinterpret_cast<char*>(pic.pixels.data()), bytes) || in.peek() != EOF)
    return std::nullopt;  // cut short or too long: not what was saved
  return pic;
}

bool PictureDiskCache::loadInto(std::uint64_t key, int w, int h, std::uint32_t* dst, int pitch,
                                bool& opaque) const {
  if (!enabled()) return false;
  std::ifstream in(path(key), std::ios::binary);
  Header head{};
  if (!readHeader(in, head) || static_cast<int>(head.width) != w ||
      static_cast<int>(head.height) != h)
    return false;
  // The size must be exactly right before a pixel is written.
  const std::streamoff at = in.tellg();
  in.seekg(0, std::ios::end);
  const std::streamoff bytes = static_cast<std::streamoff>(w) * h * 4;
  if (in.tellg() - at != bytes) return false;
  in.seekg(at);
  const auto row = static_cast<std::streamsize>(w * sizeof(std::uint32_t));
  for (int y = 0; y < h; ++y)
    if (!in.read(reinterpret_cast<char*>(dst + static_cast<std::ptrdiff_t>(y) * pitch), row))
      return false;
  opaque = head.opaque != 0;
  return true;
}

void PictureDiskCache::save(std::uint64_t key, const Picture& pic) {
  save(key, pic.width, pic.height, pic.pixels.data(), pic.width, pic.opaque);
}

void PictureDiskCache::save(std::uint64_t key, int w, int h, const std::uint32_t* pixels,
                            std::ptrdiff_t pitch, bool opaque) {
  if (!enabled() || w <= 0 || h <= 0 || !pixels) return;
  std::error_code spaceError;
  const auto space = fs::space(folder_, spaceError);
  const std::uintmax_t row = static_cast<std::uintmax_t>(w) * sizeof(std::uint32_t);
  const std::uintmax_t bytes = sizeof(Header) + row * static_cast<std::uintmax_t>(h);
  if (spaceError || !roomFor(space.available, bytes)) return;
  const std::string to = path(key);
  const std::string tmp = to + "." + std::to_string(::getpid()) + ".tmp";  // one per game running
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    Header h0{};
    std::memcpy(h0.magic, kMagic, sizeof kMagic);
    h0.width = static_cast<std::uint32_t>(w);
    h0.height = static_cast<std::uint32_t>(h);
    h0.opaque = opaque ? 1 : 0;
    out.write(reinterpret_cast<const char*>(&h0), sizeof h0);
    for (int y = 0; y < h && out; ++y)
      out.write(reinterpret_cast<const char*>(pixels + y * pitch),
                static_cast<std::streamsize>(row));
    if (!out.flush()) {
      out.close();
      std::error_code ec;
      fs::remove(tmp, ec);
      return;
    }
  }
  std::error_code ec;
  fs::rename(tmp, to, ec);  // whole or not at all, even with two games running
  if (ec) fs::remove(tmp, ec);
  keepToBudget();
}

void PictureDiskCache::keepToBudget() {
  struct File {
    fs::path path;
    fs::file_time_type when;
    std::uintmax_t size;
  };
  std::vector<File> files;
  std::uintmax_t total = 0;
  std::error_code ec;
  for (const auto& f : fs::directory_iterator(folder_, ec)) {
    if (f.path().extension() != kSuffix) continue;
    const auto size = f.file_size(ec);
    if (ec) continue;
    files.push_back({f.path(), f.last_write_time(ec), size});
    total += size;
  }
  std::sort(files.begin(), files.end(),
            [](const File& a, const File& b) { return a.when < b.when; });
  for (const File& f : files) {
    if (total <= kBudgetBytes) break;
    if (fs::remove(f.path, ec)) total -= f.size;
  }
}

}  // namespace sky
