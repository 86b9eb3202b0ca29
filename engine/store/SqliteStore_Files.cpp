#include "engine/store/SqliteStore_Files.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <filesystem>

namespace sky::store_files {

namespace fs = std::filesystem;

namespace {

// The files SQLite keeps beside a database.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

// Local time to the second, such as 20300131-094502, so two calls within one second give the same
// stamp; moveAside numbers the later name.
std::string timeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &local);
  return buf;
}

// A write may take fewer bytes than asked, so the loop goes on from where it stopped. A result of
// 0 counts as failure, or the loop might never end.
bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

}  // namespace

bool isZeroLength(const std::string& file) {
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  return !ec && size == 0;
}

// A bare file name has an empty parent; "." gives syncDir a folder it can open.
std::string parentDir(const std::string& path) {
  fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? "." : parent.string();
}

void syncDir(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool exists(const std::string& file) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(file, ec));
}

bool moveAside(const std::string& path, std::string& kept, bool leaveInPlace) {
  const std::string base = path + ".damaged-" + timeStamp();
  kept = base;
  // The second name tried ends in "-2". The side names must be free too, since a rename would
  // replace what is there.
  for (int n = 2; exists(kept) || exists(kept + "-wal") || exists(kept + "-shm"); ++n)
    kept = base + "-" + std::to_string(n);
  std::error_code ec;
  for (const char* side : kSideFiles) {
    const std::string from = path + side;
    if (!exists(from)) continue;
    fs::rename(from, kept + side, ec);
    // A side file that cannot be moved is deleted instead. If that fails too, we stop while the
    // main file is still in place.
    if (ec && (!fs::remove(from, ec) || ec)) return false;
  }
  if (exists(path)) {
    if (!leaveInPlace) {
      fs::rename(path, kept, ec);
    } else if (::link(path.c_str(), kept.c_str()) != 0 && !copyFile(path, kept)) {
      return false;
    }
    if (ec) return false;
  }
  syncDir(parentDir(path));
  return true;
}

void removeStoreFiles(const std::string& path) {
  std::error_code ec;
  for (const char* side : kSideFiles) fs::remove(path + side, ec);
  fs::remove(path, ec);
}

std::string restoringPath(const std::string& path) {
  return path + ".restoring";
}

bool copyFile(const std::string& from, const std::string& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  std::error_code removed;
  fs::remove(to, removed);
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (out < 0) {
    ::close(in);
    return false;
  }
  bool ok = true;
  char buf[1 << 16];
  for (;;) {
    const ssize_t n = ::read(in, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) ok = false;
    if (n <= 0) break;
    if (!writeAll(out, buf, static_cast<std::size_t>(n))) {
      ok = false;
      break;
    }
  }
  // The sync and the close stand before `&& ok` so that they run even after a failed copy; either
  // one failing makes the copy count as failed.
  ok = ::fsync(out) == 0 && ok;
  ok = ::close(out) == 0 && ok;
  ::close(in);
  if (!ok) fs::remove(to, removed);
  return ok;
}

bool writeWholeFile(const std::string& path, const std::string& bytes) {
  const std::string fresh = path + ".new";
  std::error_code ec;
  fs::remove(fresh, ec);
  const int out = ::open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (out < 0) return false;
  bool ok = writeAll(out, bytes.data(), bytes.size());
  ok = ::fsync(out) == 0 && ok;
  ok = ::close(out) == 0 && ok;
  if (ok) {
    fs::rename(fresh, path, ec);
    ok = !ec;
  }
  if (!ok) {
    fs::remove(fresh, ec);
    return false;
  }
  syncDir(parentDir(path));
  return true;
}

}  // namespace sky::store_files
