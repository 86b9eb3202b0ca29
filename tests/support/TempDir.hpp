/*
 * Ties a directory on disk to an object's lifetime, with helpers that build paths and write files
 * beneath it until the destructor deletes the tree.
 */
#pragma once
// A fresh folder per test, removed afterwards (write permissions restored first, for tests that
// take them away).

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace sky::test {

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "skyclash-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a mutable buffer and pattern then holds the
    // real name.
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~TempDir() {
    // The error_code overloads report failure through ec instead of throwing out of a destructor.
    std::error_code ec;
    // Adds owner bits on the top folder only; without write permission there its entries could not
    // be unlinked.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path, ec);
  }
  // A copy would delete the same folder a second time, while the other object still used it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  std::string file(const std::string& name) const { return (path / name).string(); }
  std::string operator/(const std::string& name) const { return file(name); }
  std::string str() const { return path.string(); }
  void write(const std::string& name, const std::string& text) const {
    // The temporary stream closes at the end of the statement, so the text can be read back on
    // return; an existing file is truncated.
    std::ofstream(path / name, std::ios::binary) << text;
  }

  std::filesystem::path path;
};

}  // namespace sky::test
