#include "engine/store/StoreTool.hpp"

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <filesystem>
#include <memory>

#include "engine/resources/Resources.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/store/SqliteStore.hpp"
#include "engine/store/StoreJson.hpp"

namespace sky {
namespace {

int usage(const std::string& program, std::ostream& err) {
  err << "usage: " << program << " store export\n"
      << "       " << program << " store import FILE\n"
      << "       " << program << " store get KEY\n"
      << "       " << program << " store set KEY VALUE [--force]\n"
      << "options: --store PATH   the save file to use\n"
      << "         --force        set a key the game does not know, or a number that does not "
         "fit\n";
  return 2;
}

// Whole text as an int32: digits with an optional leading '-', nothing else.
bool parseInt32(const std::string& text, std::int32_t& value) {
  if (text.empty() || text[0] == '+') return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end;
}

// Digits with an optional sign, fraction and exponent, maybe padded with blanks: what a person
// typing it meant as a number.
bool looksNumeric(const std::string& text) {
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto digits = [&] {
    const std::size_t from = i;
    while (i < n && text[i] >= '0' && text[i] <= '9') ++i;
    return i - from;
  };
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  std::size_t count = digits();
  if (i < n && text[i] == '.') {
    ++i;
    count += digits();
  }
  if (count == 0) return false;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
  return i == n;
}

// Opens the real store; a notice about recovered damage is passed on but does not stop us.
std::unique_ptr<SqliteStore> openStore(const std::string& path, std::ostream& err) {
  std::string notice;
  auto store = SqliteStore::open(path, notice);
  if (!notice.empty()) err << notice << "\n";
  return store;
}

void printValue(const KeyValueStore& store, const std::string& key, std::ostream& out) {
  for (const auto& e : store.entries()) {
    if (e.key != key) continue;
    if (const auto* i = std::get_if<std::int32_t>(&e.value))
      out << *i << "\n";
    else
      out << std::get<std::string>(e.value) << "\n";
    return;
  }
}

}  // namespace

int runStoreCommand(const std::string& program, const std::vector<std::string>& givenArgs,
                    const std::string& storePath, const std::set<std::string>& knownKeys,
                    const std::set<std::string>& textKeys, std::ostream& out, std::ostream& err) {
  if (givenArgs.size() == 1 && givenArgs[0] == "--help") {
    usage(program, out);
    return 0;
  }
  std::vector<std::string> args;
  bool force = false;
  for (const auto& a : givenArgs) {
    if (a == "--force")
      force = true;
    else
      args.push_back(a);
  }
  if (args.empty() || (force && args[0] != "set")) return usage(program, err);
  const std::string& command = args[0];
  const bool reading = command == "export" || command == "get";
  if ((command == "export" && args.size() != 1) || (command == "import" && args.size() != 2) ||
      (command == "get" && args.size() != 2) || (command == "set" && args.size() != 3) ||
      (!reading && command != "import" && command != "set"))
    return usage(program, err);

  // A typing slip must not land in the save unnoticed: the game would read a key it does not
  // know as nothing, and a number stored as text as 0.
  std::int32_t number = 0;
  const bool isInt = command == "set" && parseInt32(args[2], number);
  if (command == "set" && !force) {
    if (!knownKeys.count(args[1])) {
      err << "refused: the game does not know the key \"" << args[1]
          << "\" (--force sets it anyway)\n";
      return 2;
    }
    // The game reads all but its text keys as numbers, and text there as 0.
    if (!isInt && (looksNumeric(args[2]) || !textKeys.count(args[1]))) {
      err << "refused: \"" << args[2] << "\" is not a whole number from -2147483648 to "
          << "2147483647 (--force stores it as text)\n";
      return 2;
    }
  }

  std::string text;
  std::vector<StoreEntry> imported;
  if (command == "import") {
    // Check the file before touching the store, so a bad one changes nothing.
    std::string problem;
    if (!readWholeFile(args[1], kMaxStoreJsonBytes, text, problem)) {
      err << "cannot import " << args[1] << ": " << problem << "\n";
      return 2;
    }
    if (!parseProgressImport(text, knownKeys, imported, problem)) {
      err << "cannot import " << args[1] << ": " << problem << "; nothing changed\n";
      return 2;
    }
  }

  MemoryStore nothingSaved;
  std::unique_ptr<SqliteStore> saved;
  KeyValueStore* store = &nothingSaved;
  std::error_code ec;
  // Looking at a store that does not exist yet shows it empty and makes no file.
  if (!reading || std::filesystem::exists(storePath, ec)) {
    saved = openStore(storePath, err);
    if (!saved) return 1;
    store = saved.get();
  }

  if (command == "export") {
    out << storeToJson(*store);
    return 0;
  }
  if (command == "get") {
    if (!store->hasKey(args[1])) {
      err << "no key \"" << args[1] << "\" in " << storePath << "\n";
      return 1;
    }
    printValue(*store, args[1], out);
    return 0;
  }
  if (command == "import") {
    const int changed = keysChanged(saved->entries(), imported);
    if (!saved->replaceAll(imported) || !saved->flush()) {
      err << "cannot import " << args[1] << ": the store at " << storePath
          << " could not be written\n";
      return 1;
    }
    err << "imported " << args[1] << ": " << changed << (changed == 1 ? " key" : " keys")
        << " changed\n";
    return 0;
  }
  // set
  if (isInt)
    store->setInt(args[1], number);
  else
    store->setString(args[1], args[2]);
  if (!store->flush()) {
    err << "cannot set " << args[1] << ": the store at " << storePath << " could not be written\n";
    return 1;
  }
  return 0;
}

}  // namespace sky
