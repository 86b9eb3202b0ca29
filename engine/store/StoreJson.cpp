#include "engine/store/StoreJson.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>

namespace sky {
namespace {

using nlohmann::json;

// A key as a JSON pointer, so a message can point at it without ambiguity.
std::string pointer(const std::string& key) {
  // The escape sign itself has to be escaped as well, or a key holding "~1" would read like one
  // holding "/". The key "a/b~c" becomes "/a~1b~0c".
  std::string out = "/";
  for (char c : key) {
    if (c == '~')
      out += "~0";
    else if (c == '/')
      out += "~1";
    else
      out += c;
  }
  return out;
}

constexpr const char* kAllowed =
    "values must be integers from -2147483648 to 2147483647, or strings";

// Walks the parser's events and accepts exactly one flat object. Anything nested is refused at
// its first bracket, so deep input never builds up (the parser itself keeps no recursion).
class FlatObjectReader final : public json::json_sax_t {
 public:
  // Keeps a reference to `out`, so the list must outlive the reader. Entries added before an error
  // stay in it; the caller has to drop them.
  explicit FlatObjectReader(std::vector<StoreEntry>& out) : out_(out) {}

  const std::string& error() const { return error_; }

  bool null() override { return refuse("null is not allowed"); }
  bool boolean(bool v) override {
    return refuse(std::string(v ? "true" : "false") + " is not allowed");
  }
  bool number_integer(number_integer_t v) override {
    // The parser sends numbers with a minus sign here and the others to number_unsigned, so the
    // lower bound is the one that matters: -2147483648 passes, -2147483649 is refused.
    if (v < std::numeric_limits<std::int32_t>::min() ||
        v > std::numeric_limits<std::int32_t>::max())
      return refuse(std::to_string(v) + " is out of range");
    return take(static_cast<std::int32_t>(v));
  }
  bool number_unsigned(number_unsigned_t v) override {
    // The limit is cast so both sides are unsigned. 2147483647 passes and 2147483648 is refused
    // before the narrowing cast could change its value.
    if (v > static_cast<number_unsigned_t>(std::numeric_limits<std::int32_t>::max()))
      return refuse(std::to_string(v) + " is out of range");
    return take(static_cast<std::int32_t>(v));
  }
  bool number_float(number_float_t, const string_t& literal) override {
    // Integers too long for 64 bits also arrive here; they are whole, just too big.
    if (literal.find_first_of(".eE") == std::string::npos)
      return refuse(literal + " is out of range");
    return refuse(literal + " is not a whole number");
  }
  bool string(string_t& v) override { return take(std::move(v)); }
  bool binary(binary_t&) override { return refuse("binary data is not allowed"); }

  bool start_object(std::size_t) override {
    // Depth is 0 outside the object and 1 inside, so a second opening bracket is a nested value.
    if (depth_ == 0) {
      depth_ = 1;
      return true;
    }
    return refuse("an object is not allowed");
  }
  bool key(string_t& k) override {
    // Checked here because entries go into a plain list, which would hold both values of a
    // repeated key.
    if (!keys_.insert(k).second) {
      error_ = "key " + pointer(k) + " appears more than once";
      return false;
    }
    // The set took its own copy above, so the string can be moved. It names the entry, or the
    // error, for the value that follows.
    key_ = std::move(k);
    return true;
  }
  bool end_object() override {
    depth_ = 0;
    return true;
  }
  bool start_array(std::size_t) override { return refuse("an array is not allowed"); }
  bool end_array() override { return false; }  // never reached: arrays are refused at the start

  bool parse_error(std::size_t, const std::string&,
                   const nlohmann::detail::exception& ex) override {
    // Drop the library's "[json.exception.parse_error.101] " tag; keep the line and column.
    std::string what = ex.what();
    // The tag is cut only when the message starts with one, so a "] " further on in an untagged
    // message stays.
    if (auto tag = what.find("] ");
        what.rfind("[json.exception", 0) == 0 && tag != std::string::npos)
      what = what.substr(tag + 2);
    error_ = "not valid JSON: " + what;
    return false;
  }

 private:
  bool take(StoreValue value) {
    // A bare value such as `5` has no key to be stored under.
    if (depth_ == 0) return topLevel();
    out_.push_back({key_, std::move(value)});
    return true;
  }
  bool refuse(const std::string& what) {
    // Before the object opens there is no key to point at, so the general message is used.
    if (depth_ == 0) return topLevel();
    error_ = "at " + pointer(key_) + ": " + what + "; " + kAllowed;
    return false;
  }
  bool topLevel() {
    error_ = "the top level must be an object of keys and values";
    return false;
  }

  std::vector<StoreEntry>& out_;
  std::set<std::string> keys_;
  std::string key_;
  std::string error_;
  int depth_ = 0;
};

}  // namespace

std::string storeToJson(const KeyValueStore& store) {
  // Starting from an explicit object makes an empty store print as {} and not as null.
  json doc = json::object();
  for (const auto& e : store.entries()) {
    if (const auto* i = std::get_if<std::int32_t>(&e.value))
      doc[e.key] = *i;
    else
      doc[e.key] = std::get<std::string>(e.value);
  }
  return doc.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

bool parseStoreJson(const std::string& text, std::vector<StoreEntry>& out, std::string& error) {
  out.clear();
  error.clear();
  // Exactly 4194304 bytes still pass; one more is refused.
  if (text.size() > kMaxStoreJsonBytes) {
    error =
        "the input is larger than " + std::to_string(kMaxStoreJsonBytes / (1024 * 1024)) + " MiB";
    return false;
  }
  std::vector<StoreEntry> entries;
  FlatObjectReader reader(entries);
  bool ok = false;
  try {
    ok = json::sax_parse(text, &reader);
  } catch (const std::exception& ex) {
    error = std::string("could not be read: ") + ex.what();
    return false;
  }
  if (!ok) {
    // The reader's message is preferred, as it tells a refused value or repeated key from broken
    // syntax.
    error = reader.error().empty() ? "not valid JSON" : reader.error();
    return false;
  }
  // Entries arrive in the order of the text. Keys are unique by now, so the sorted order is fully
  // determined.
  std::sort(entries.begin(), entries.end(),
            [](const StoreEntry& a, const StoreEntry& b) { return a.key < b.key; });
  out = std::move(entries);
  return true;
}

bool parseProgressImport(const std::string& text, const std::set<std::string>& knownKeys,
                         std::vector<StoreEntry>& out, std::string& error) {
  if (!parseStoreJson(text, out, error)) return false;
  const bool holdsGameKeys = std::any_of(
      out.begin(), out.end(), [&](const StoreEntry& e) { return knownKeys.count(e.key); });
  if (holdsGameKeys) return true;
  out.clear();
  error = "it holds none of the game's keys, so it is no saved progress";
  return false;
}

int keysChanged(const std::vector<StoreEntry>& before, const std::vector<StoreEntry>& after) {
  // Both come sorted by key (entries() and parseStoreJson sort them).
  int changed = 0;
  std::size_t i = 0, j = 0;
  while (i < before.size() || j < after.size()) {
    if (j == after.size() || (i < before.size() && before[i].key < after[j].key)) {
      ++changed;  // taken away
      ++i;
    } else if (i == before.size() || after[j].key < before[i].key) {
      ++changed;  // added
      ++j;
    } else {
      changed += before[i].value == after[j].value ? 0 : 1;
      ++i;
      ++j;
    }
  }
  return changed;
}

}  // namespace sky
