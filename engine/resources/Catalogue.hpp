#pragma once
// A message catalogue: the words of one language, read from a compiled gettext file (.mo, as
// msgfmt writes it). The English words in the code are the keys; a catalogue gives each its
// translation. Only what the game uses is kept: plain messages (a message with a context or
// plural forms keeps its first form under its first English form), and a translation that is
// empty (not yet translated) is left out, so the English shows.
//
// The file is read whole and checked before anything is kept: a file that is not a catalogue,
// is cut short or points outside itself gives no catalogue and a problem in plain words, never
// a crash.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sky {

class Catalogue {
 public:
  // The catalogue in `bytes`, or nothing with `problem` saying what is wrong with it.
  static std::optional<Catalogue> fromMo(std::string_view bytes, std::string& problem);

  // The translation of `english`, or nullptr when the catalogue has none.
  const std::string* find(std::string_view english) const;
  std::size_t size() const { return words_.size(); }
  // Every translation it holds (the checks match what a screen shows against them).
  std::vector<std::string> translations() const;

  // The value of a header field ("Language", "Content-Type"), "" when the header lacks it.
  std::string header(std::string_view field) const;

 private:
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::string, Hash, std::equal_to<>> words_;
  std::string header_;
};

// Fills "{0}", "{1}", ... in `format` with `values` ("needs {0} balls" and "1200"). A number
// with no value, and any other brace, is left as it stands.
std::string fillFormat(std::string_view format, const std::vector<std::string>& values);

}  // namespace sky
