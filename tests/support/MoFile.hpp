#pragma once
// Writes a small compiled message catalogue (.mo) the way msgfmt lays one out: the header,
// the table of English strings, the table of translations, then the strings with their
// terminating zeros. For the catalogue tests and the fuzz target's seeds.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace sky::test {

inline std::string moFile(std::vector<std::pair<std::string, std::string>> messages,
                          bool bigEndian = false) {
  std::string out;
  auto word = [&out, bigEndian](std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
      out += static_cast<char>(bigEndian ? (v >> (8 * (3 - i))) & 0xff : (v >> (8 * i)) & 0xff);
  };
  const auto n = static_cast<std::uint32_t>(messages.size());
  const std::uint32_t originals = 28, translations = originals + 8 * n;
  std::uint32_t strings = translations + 8 * n;
  word(0x950412de);
  word(0);
  word(n);
  word(originals);
  word(translations);
  word(0);  // no hash table
  word(0);
  std::string data;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> first, second;
  for (const auto& [english, words] : messages) {
    first.emplace_back(static_cast<std::uint32_t>(english.size()), strings);
    data += english + '\0';
    strings += static_cast<std::uint32_t>(english.size() + 1);
  }
  for (const auto& [english, words] : messages) {
    second.emplace_back(static_cast<std::uint32_t>(words.size()), strings);
    data += words + '\0';
    strings += static_cast<std::uint32_t>(words.size() + 1);
  }
  for (auto [length, offset] : first) word(length), word(offset);
  for (auto [length, offset] : second) word(length), word(offset);
  return out + data;
}

}  // namespace sky::test
