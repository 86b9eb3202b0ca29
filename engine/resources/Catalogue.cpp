#include "engine/resources/Catalogue.hpp"

#include <cstdint>

namespace sky {

namespace {

constexpr std::uint32_t kMagic = 0x950412de;  // as written on a little-endian machine
constexpr std::uint32_t kSwapped = 0xde120495;
constexpr std::size_t kHeaderBytes = 28;  // magic, revision, count, two table offsets, hash
// A catalogue of a game's words holds hundreds of messages; this many is a damaged count.
constexpr std::uint32_t kMostMessages = 1u << 20;

class Reader {
 public:
  Reader(std::string_view bytes, bool swapped) : bytes_(bytes), swapped_(swapped) {}

  bool word(std::size_t at, std::uint32_t& out) const {
    if (at > bytes_.size() || bytes_.size() - at < 4) return false;
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      const auto b = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes_[at + i]));
      v |= swapped_ ? b << (8 * (3 - i)) : b << (8 * i);
    }
    out = v;
    return true;
  }

  // The string whose length and offset stand at `entry` in a table.
  bool string(std::size_t entry, std::string_view& out) const {
    std::uint32_t length = 0, offset = 0;
    if (!word(entry, length) || !word(entry + 4, offset)) return false;
    // The string is followed by its terminating zero, which must be in the file too.
    if (offset > bytes_.size() || bytes_.size() - offset <= length) return false;
    out = bytes_.substr(offset, length);
    return true;
  }

 private:
  std::string_view bytes_;
  bool swapped_;
};

}  // namespace

std::optional<Catalogue> Catalogue::fromMo(std::string_view bytes, std::string& problem) {
  if (bytes.size() < kHeaderBytes) {
    problem = "it is too short to be a message catalogue";
    return std::nullopt;
  }
  std::uint32_t magic = 0;
  Reader(bytes, false).word(0, magic);
  if (magic != kMagic && magic != kSwapped) {
    problem = "it is not a message catalogue (no .mo magic number)";
    return std::nullopt;
  }
  const Reader in(bytes, magic == kSwapped);
  std::uint32_t revision = 0, count = 0, originals = 0, translations = 0;
  in.word(4, revision);
  in.word(8, count);
  in.word(12, originals);
  in.word(16, translations);
  if ((revision >> 16) > 1) {
    problem = "it is a catalogue of a revision this game does not read";
    return std::nullopt;
  }
  if (count > kMostMessages) {
    problem = "its message count is damaged";
    return std::nullopt;
  }
  Catalogue out;
  for (std::uint32_t i = 0; i < count; ++i) {
    std::string_view english, words;
    if (!in.string(std::size_t{originals} + 8u * i, english) ||
        !in.string(std::size_t{translations} + 8u * i, words)) {
      problem = "message " + std::to_string(i) + " points outside the file";
      return std::nullopt;
    }
    // Plural forms are separated by zeros: the first of each is kept.
    english = english.substr(0, english.find('\0'));
    words = words.substr(0, words.find('\0'));
    if (english.empty()) {
      out.header_ = std::string(words);
      continue;
    }
    // A message with a context is "context\4english"; the game gives none, so the English after
    // it is the key.
    if (const auto bar = english.find('\4'); bar != std::string_view::npos)
      english = english.substr(bar + 1);
    if (!words.empty()) out.words_.emplace(std::string(english), std::string(words));
  }
  return out;
}

const std::string* Catalogue::find(std::string_view english) const {
  const auto it = words_.find(english);
  return it == words_.end() ? nullptr : &it->second;
}

std::vector<std::string> Catalogue::translations() const {
  std::vector<std::string> out;
  out.reserve(words_.size());
  for (const auto& [english, words] : words_) out.push_back(words);
  return out;
}

std::string Catalogue::header(std::string_view field) const {
  std::string_view rest = header_;
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
    if (line.size() > field.size() && line.substr(0, field.size()) == field &&
        line[field.size()] == ':') {
      line.remove_prefix(field.size() + 1);
      while (!line.empty() && line.front() == ' ') line.remove_prefix(1);
      return std::string(line);
    }
  }
  return {};
}

std::string fillFormat(std::string_view format, const std::vector<std::string>& values) {
  std::string out;
  out.reserve(format.size() + 16);
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{') {
      std::size_t j = i + 1, n = 0;
      bool digits = false;
      while (j < format.size() && j - i <= 3 && format[j] >= '0' && format[j] <= '9') {
        n = n * 10 + static_cast<std::size_t>(format[j] - '0');
        digits = true;
        ++j;
      }
      if (digits && j < format.size() && format[j] == '}' && n < values.size()) {
        out += values[n];
        i = j;
        continue;
      }
    }
    out += format[i];
  }
  return out;
}

}  // namespace sky
