// The store as JSON, and the `skyclash store` commands built on it.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.hpp"
#include "engine/store/SqliteStore.hpp"
#include "engine/store/StoreJson.hpp"
#include "engine/store/StoreTool.hpp"
#include "support/TempDir.hpp"
#include "support/Unprivileged.hpp"

namespace sky {
namespace {

namespace fs = std::filesystem;
using namespace std::string_literals;

using test::TempDir;

// Binary mode keeps the bytes exactly as given, and truncation drops what an earlier call left in
// the file. The stream is a temporary, so it is closed before the function returns and the next
// reader sees the full text.
void writeText(const std::string& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// ---- Parsing --------------------------------------------------------------------------------

TEST(StoreJson, AcceptsAFlatObjectOfIntegersAndStrings) {
  std::vector<StoreEntry> out;
  std::string error;
  ASSERT_TRUE(parseStoreJson(
      R"({ "b": 2, "a": "x", "min": -2147483648, "max": 2147483647, "n": "42",
           "\u00fc": "line\nbreak \"quoted\"", "": 0 })",
      out, error))
      << error;
  EXPECT_EQ(error, "");
  // Entries come back in byte order of their keys, not in the order of the text: the empty key
  // sorts first, and "ü" last because its first UTF-8 byte, 0xC3, is above the ASCII letters. "n"
  // stays text although its value is all digits; the JSON type decides, not the look of the value.
  EXPECT_EQ(out, (std::vector<StoreEntry>{{"", 0},
                                          {"a", "x"s},
                                          {"b", 2},
                                          {"max", std::numeric_limits<std::int32_t>::max()},
                                          {"min", std::numeric_limits<std::int32_t>::min()},
                                          {"n", "42"s},
                                          {"\xc3\xbc", "line\nbreak \"quoted\""s}}));

  // Reuses the list filled by the first parse, so this also shows that a successful parse replaces
  // the old entries instead of adding to them.
  ASSERT_TRUE(parseStoreJson(" {} \n", out, error)) << error;
  EXPECT_TRUE(out.empty());
}

TEST(StoreJson, RefusesAnythingElseAndSaysWhere) {
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> says;  // fragments the message must contain
  };
  // Brackets that do balance, 200000 deep. The refusal must therefore come from the value being an
  // array, and the parser must get through the depth without exhausting the stack.
  const std::string deepArray = std::string(200000, '[') + std::string(200000, ']');
  // Errors about a value name its key as a JSON pointer, in which "~" is written ~0 and "/" is
  // written ~1, so "x/y~z" is reported as /x~1y~0z. The million unclosed brackets must still get
  // the top-level message rather than the syntax one, so the kind of the top value counts before
  // the end of the text is reached. In the last case the string alone is exactly at the limit, and
  // the nine characters around it push the document over.
  const Case cases[] = {
      {"empty input", "", {"not valid JSON"}},
      {"not JSON", "QuestProgresses0=3", {"not valid JSON", "line 1"}},
      {"trailing comma", "{\"a\": 1,}", {"not valid JSON"}},
      {"two documents", "{\"a\": 1} {\"b\": 2}", {"not valid JSON"}},
      {"bad UTF-8", "{\"a\": \"\xff\"}", {"not valid JSON"}},
      {"array at the top", "[1, 2]", {"top level must be an object"}},
      {"number at the top", "5", {"top level must be an object"}},
      {"nested object", R"({"ok": 1, "a": {"b": 1}})", {"/a", "object"}},
      {"nested array", R"({"a": [1]})", {"/a", "array"}},
      {"float", R"({"Speed": 1.5})", {"/Speed", "1.5", "not a whole number"}},
      {"whole float", R"({"a": 1.0})", {"/a", "not a whole number"}},
      {"exponent", R"({"a": 1e3})", {"/a", "not a whole number"}},
      {"just over int32", R"({"a": 2147483648})", {"/a", "2147483648", "out of range"}},
      {"just under int32", R"({"a": -2147483649})", {"/a", "out of range"}},
      {"beyond 64 bits", R"({"a": 123456789012345678901234567890})", {"/a", "out of range"}},
      {"boolean", R"({"Mute": true})", {"/Mute", "true"}},
      {"null", R"({"Mute": null})", {"/Mute", "null"}},
      {"key as a JSON pointer", R"({"x/y~z": 0.5})", {"/x~1y~0z"}},
      {"duplicate key", R"({"a": 1, "a": 2})", {"/a", "more than once"}},
      {"too deep inside a value", "{\"deep\": " + deepArray + "}", {"/deep", "array"}},
      {"too deep at the top", std::string(1000000, '['), {"top level must be an object"}},
      {"too large", "{\"a\": \"" + std::string(kMaxStoreJsonBytes, 'x') + "\"}", {"4 MiB"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts with an entry in the list so the check below proves that a failed parse empties it; a
    // caller can't mistake old entries for parsed ones.
    std::vector<StoreEntry> out = {{"left over", 1}};
    std::string error;
    EXPECT_FALSE(parseStoreJson(c.text, out, error));
    EXPECT_TRUE(out.empty());
    for (const auto& fragment : c.says) EXPECT_NE(error.find(fragment), std::string::npos) << error;
  }
}

// ---- Export ---------------------------------------------------------------------------------

TEST(StoreJson, KeysChangedCountsWhatAReplacementAddsChangesAndTakesAway) {
  const std::vector<StoreEntry> held = {{"A", 1}, {"B", "two"s}, {"C", 3}};
  struct Case {
    const char* what;
    std::vector<StoreEntry> after;
    int changed;
  } cases[] = {
      {"the same", held, 0},
      {"all gone", {}, 3},
      {"one value", {{"A", 1}, {"B", "two"s}, {"C", 4}}, 1},
      {"same digits, now text", {{"A", "1"s}, {"B", "two"s}, {"C", 3}}, 1},
      {"one gone, two new", {{"0", 0}, {"B", "two"s}, {"C", 3}, {"D", 4}}, 3},
      {"none alike", {{"X", 1}}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(keysChanged(held, c.after), c.changed);
  }
  EXPECT_EQ(keysChanged({}, held), 3);
}

TEST(StoreJson, AProgressImportMustHoldOneOfTheGamesKeys) {
  const std::set<std::string> known = {"LEVELS", "pp"};
  std::vector<StoreEntry> out;
  std::string error;
  EXPECT_TRUE(parseProgressImport(R"({"LEVELS": 4, "Other": "x"})", known, out, error)) << error;
  EXPECT_EQ(out, (std::vector<StoreEntry>{{"LEVELS", 4}, {"Other", "x"s}}));
  for (const char* text : {"{}", R"({"levels": 4})"}) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parseProgressImport(text, known, out, error));
    EXPECT_TRUE(out.empty());
    EXPECT_NE(error.find("none of the game's keys"), std::string::npos) << error;
  }
  EXPECT_FALSE(parseProgressImport(R"({"LEVELS": 4.5})", known, out, error));
  EXPECT_NE(error.find("/LEVELS"), std::string::npos) << error;
}

TEST(StoreJson, ExportIsSortedIndentedAndKeepsTypes) {
  MemoryStore store;
  EXPECT_EQ(storeToJson(store), "{}\n");
  store.setInt("b", 2);
  store.setString("a", "x\"y");
  store.setInt("B", -1);
  store.setString("n", "42");
  // Upper case sorts before lower case because keys are compared as bytes: "B" is 0x42 and "a" is
  // 0x61. The number is written bare and the text "42" in quotes, which is what lets a later parse
  // restore the type.
  EXPECT_EQ(storeToJson(store),
            "{\n"
            "  \"B\": -1,\n"
            "  \"a\": \"x\\\"y\",\n"
            "  \"b\": 2,\n"
            "  \"n\": \"42\"\n"
            "}\n");
}

TEST(StoreJson, ExportThenParseGivesTheSameEntries) {
  TempDir dir;
  std::string notice;
  auto store = SqliteStore::open(dir.file("progress.db"), notice);
  ASSERT_TRUE(store) << notice;
  // Gives values from -5 to 22, so both signs pass through the JSON.
  for (int i = 0; i < 10; ++i) store->setInt("QuestProgresses" + std::to_string(i), i * 3 - 5);
  store->setInt("Min", std::numeric_limits<std::int32_t>::min());
  store->setString("", "empty key");
  store->setString("Digits", "-17");
  store->setString("Name", "Zoë \t \"the\" \\ ✓");
  store->setString("Blank", "");
  std::vector<StoreEntry> back;
  std::string error;
  // Nothing has been flushed at this point, so the export has to include writes that are still
  // pending.
  ASSERT_TRUE(parseStoreJson(storeToJson(*store), back, error)) << error;
  EXPECT_EQ(back, store->entries());
}

// ---- The store command ----------------------------------------------------------------------

class StoreCommand : public ::testing::Test {
 protected:
  int run(const std::vector<std::string>& args) {
    out_.str("");
    err_.str("");
    return runStoreCommand("mygame", args, path_, known_, text_, out_, err_);
  }
  std::vector<StoreEntry> contents() {
    std::string notice;
    auto store = SqliteStore::open(path_, notice);
    EXPECT_TRUE(store) << notice;
    return store ? store->entries() : std::vector<StoreEntry>{};
  }

  TempDir dir_;
  std::string path_ = dir_.file("progress.db");
  std::ostringstream out_, err_;
  const std::set<std::string> known_ = {"Coins", "Extra", "Key", "Name"};
  const std::set<std::string> text_ = {"Extra", "Key", "Name"};  // the game reads Coins as a number
};

TEST_F(StoreCommand, SetStoresWholeIntegersAsIntegersAndTheRestAsText) {
  struct Case {
    std::string given;
    StoreValue stored;
    bool needsForce;  // looks like a number but is not a 32-bit integer
  };
  // Text becomes an integer only if it is an optional minus and digits that fit in 32 bits, so
  // "007" is stored as 7. Text that reads as a number in some other way, such as "+5", "1e3" or
  // 2147483648, needs --force and is then kept as text, not rounded or clamped. "12a" and "1e"
  // aren't complete numbers, so they are plain text and need no force.
  const Case cases[] = {
      {"42", 42, false},
      {"-7", -7, false},
      {"0", 0, false},
      {"007", 7, false},
      {"2147483647", std::numeric_limits<std::int32_t>::max(), false},
      {"-2147483648", std::numeric_limits<std::int32_t>::min(), false},
      {"2147483648", "2147483648"s, true},
      {"-2147483649", "-2147483649"s, true},
      {"99999999999", "99999999999"s, true},
      {"+5", "+5"s, true},
      {" 5", " 5"s, true},
      {"5 ", "5 "s, true},
      {"1.5", "1.5"s, true},
      {"1e3", "1e3"s, true},
      {"12a", "12a"s, false},
      {"-", "-"s, false},
      {".", "."s, false},
      {"1e", "1e"s, false},
      {"", ""s, false},
      {"Ada Lovelace", "Ada Lovelace"s, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("VALUE '" + c.given + "'");
    // Puts a known text back before each case. Without it the value from the previous case would
    // still be there, and a refused set could not be told from one that wrote something.
    ASSERT_EQ(run({"set", "Key", "placeholder"}), 0) << err_.str();
    if (c.needsForce) {
      EXPECT_EQ(run({"set", "Key", c.given}), 2);
      EXPECT_NE(err_.str().find("--force"), std::string::npos) << err_.str();
      EXPECT_EQ(contents(), (std::vector<StoreEntry>{{"Key", "placeholder"s}}));
      EXPECT_EQ(run({"set", "Key", c.given, "--force"}), 0) << err_.str();
    } else {
      EXPECT_EQ(run({"set", "Key", c.given}), 0) << err_.str();
    }
    EXPECT_EQ(contents(), (std::vector<StoreEntry>{{"Key", c.stored}}));
  }
}

// The game reads a number key's text as 0 balls: only a 32-bit integer goes in without --force.
TEST_F(StoreCommand, ANumberKeyTakesOnlyAWholeNumberUnlessForced) {
  ASSERT_EQ(run({"set", "Coins", "5"}), 0);
  for (const std::string given : {"abc", "0x10", "", "5 balls"}) {
    SCOPED_TRACE("VALUE '" + given + "'");
    EXPECT_EQ(run({"set", "Coins", given}), 2);
    EXPECT_NE(err_.str().find("--force"), std::string::npos) << err_.str();
    EXPECT_EQ(contents(), (std::vector<StoreEntry>{{"Coins", 5}}));
  }
  EXPECT_EQ(run({"set", "Coins", "abc", "--force"}), 0) << err_.str();
  EXPECT_EQ(contents(), (std::vector<StoreEntry>{{"Coins", "abc"s}}));
}

TEST_F(StoreCommand, KeyTheGameDoesNotKnowIsRefusedUnlessForced) {
  EXPECT_EQ(run({"set", "coins", "5"}), 2);
  EXPECT_NE(err_.str().find("\"coins\""), std::string::npos) << err_.str();
  EXPECT_NE(err_.str().find("--force"), std::string::npos) << err_.str();
  EXPECT_FALSE(fs::exists(path_));  // refused before the store is touched
  // The flag is accepted ahead of the command word here, and after the arguments in the test
  // above.
  EXPECT_EQ(run({"--force", "set", "coins", "5"}), 0) << err_.str();
  EXPECT_EQ(contents(), (std::vector<StoreEntry>{{"coins", 5}}));
  // --force belongs to set alone.
  EXPECT_EQ(run({"export", "--force"}), 2);
  EXPECT_NE(err_.str().find("usage:"), std::string::npos);
}

TEST_F(StoreCommand, GetPrintsTheValueOrSaysItIsMissing) {
  ASSERT_EQ(run({"set", "Coins", "-12"}), 0);
  ASSERT_EQ(run({"set", "Name", "Ada L."}), 0);
  EXPECT_EQ(run({"get", "Coins"}), 0);
  EXPECT_EQ(out_.str(), "-12\n");
  EXPECT_EQ(run({"get", "Name"}), 0);
  EXPECT_EQ(out_.str(), "Ada L.\n");
  // A missing key gives 1 rather than 2, and standard output stays empty, so a script can't take
  // the message for a value.
  EXPECT_EQ(run({"get", "coins"}), 1);
  EXPECT_EQ(out_.str(), "");
  EXPECT_NE(err_.str().find("\"coins\""), std::string::npos) << err_.str();
}

// A store in a folder the player may not write, itself write-protected and with no journal
// beside it: export and get show its progress; set says it could not write.
TEST_F(StoreCommand, ExportAndGetReadAWriteProtectedStore) {
  ASSERT_EQ(run({"set", "Coins", "12"}), 0);
  namespace fs = std::filesystem;
  ASSERT_FALSE(fs::exists(path_ + "-wal"));
  test::openToEveryone(dir_.path);
  fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  fs::permissions(dir_.path, fs::perms::owner_write, fs::perm_options::remove);
  test::runUnprivileged([&] {
    EXPECT_EQ(run({"export"}), 0) << err_.str();
    EXPECT_EQ(out_.str(), "{\n  \"Coins\": 12\n}\n");
    EXPECT_NE(err_.str().find("will not be saved"), std::string::npos) << err_.str();
    EXPECT_EQ(run({"get", "Coins"}), 0) << err_.str();
    EXPECT_EQ(out_.str(), "12\n");
    EXPECT_EQ(run({"set", "Coins", "13"}), 1);
    EXPECT_NE(err_.str().find("could not be written"), std::string::npos) << err_.str();
  });
  fs::permissions(dir_.path, fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(StoreCommand, LookingAtAMissingStoreMakesNoFile) {
  // A missing store exports as an empty object and counts as success, while get fails because its
  // key isn't there. The check at the end covers both commands.
  EXPECT_EQ(run({"export"}), 0);
  EXPECT_EQ(out_.str(), "{}\n");
  EXPECT_EQ(run({"get", "Coins"}), 1);
  EXPECT_FALSE(fs::exists(path_));
}

TEST_F(StoreCommand, ExportImportRoundTripReplacesEverything) {
  ASSERT_EQ(run({"set", "Coins", "3"}), 0);
  ASSERT_EQ(run({"set", "Name", "Ada"}), 0);
  ASSERT_EQ(run({"export"}), 0);
  // Has to be a copy, since the next run() clears out_.
  const std::string saved = out_.str();
  EXPECT_EQ(saved, "{\n  \"Coins\": 3,\n  \"Name\": \"Ada\"\n}\n");

  ASSERT_EQ(run({"set", "Coins", "999"}), 0);
  // A key that the saved text lacks. It has to be gone afterwards, which shows that import
  // replaces the contents and does not merge into them.
  ASSERT_EQ(run({"set", "Extra", "gone after import"}), 0);
  const std::string file = dir_.file("backup.json");
  writeText(file, saved);
  EXPECT_EQ(run({"import", file}), 0) << err_.str();
  EXPECT_EQ(contents(), (std::vector<StoreEntry>{{"Coins", 3}, {"Name", "Ada"s}}));
}

// A file with none of the game's keys is no saved progress: importing it would wipe the
// player's, so it is refused. An import says how many keys it changed.
TEST_F(StoreCommand, AnImportOfNoneOfTheGamesKeysIsRefusedAndOneThatLandsSaysWhatChanged) {
  ASSERT_EQ(run({"set", "Coins", "3"}), 0);
  ASSERT_EQ(run({"set", "Name", "Ada"}), 0);
  const auto before = contents();
  for (const std::string text : {"{}", R"({"coins": 5, "Other": "x"})"}) {
    SCOPED_TRACE(text);
    const std::string file = dir_.file("none.json");
    writeText(file, text);
    EXPECT_EQ(run({"import", file}), 2);
    EXPECT_NE(err_.str().find("none of the game's keys"), std::string::npos) << err_.str();
    EXPECT_EQ(contents(), before);
  }
  const std::string file = dir_.file("some.json");
  writeText(file, R"({"Coins": 3, "Key": "new", "Other": 1})");  // Name goes, Key and Other come
  EXPECT_EQ(run({"import", file}), 0) << err_.str();
  EXPECT_NE(err_.str().find("3 keys changed"), std::string::npos) << err_.str();
}

TEST_F(StoreCommand, BadImportFileChangesNothing) {
  ASSERT_EQ(run({"set", "Coins", "3"}), 0);
  const auto before = contents();
  struct Case {
    const char* name;
    std::string text;  // empty: no file at all
    const char* says;
  };
  // The last text is one byte over the limit and only spaces, so it isn't valid JSON either; the
  // message must be about the size, which means the size is checked first.
  const Case cases[] = {
      {"missing", "", "could not be opened"},
      {"not JSON", "Coins: 5", "not valid JSON"},
      {"nested", R"({"Coins": {"value": 5}})", "/Coins"},
      {"float", R"({"Coins": 5.5})", "not a whole number"},
      {"too large", std::string(kMaxStoreJsonBytes + 1, ' '), "4 MiB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = dir_.file(std::string(c.name) + ".json");
    if (!c.text.empty()) writeText(file, c.text);
    EXPECT_EQ(run({"import", file}), 2);
    EXPECT_NE(err_.str().find(file), std::string::npos) << err_.str();
    EXPECT_NE(err_.str().find(c.says), std::string::npos) << err_.str();
    EXPECT_EQ(contents(), before);
  }
}

TEST_F(StoreCommand, WrongUsageShowsHowAndTouchesNothing) {
  const std::vector<std::vector<std::string>> cases = {
      {},           {"frobnicate"},         {"get"},           {"get", "a", "b"},
      {"set", "k"}, {"set", "k", "v", "w"}, {"export", "now"}, {"import"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(args.empty() ? "(nothing)" : args[0] + " with " + std::to_string(args.size()));
    EXPECT_EQ(run(args), 2);
    // The usage names the program it was handed, on every line.
    EXPECT_EQ(err_.str().find("usage: mygame store export\n       mygame store import FILE\n"), 0u)
        << err_.str();
    EXPECT_EQ(out_.str(), "");
  }
  EXPECT_EQ(run({"--help"}), 0);  // asked for, the usage is the answer
  EXPECT_NE(out_.str().find("usage:"), std::string::npos);
  EXPECT_EQ(err_.str(), "");
  EXPECT_FALSE(fs::exists(path_));
}

TEST_F(StoreCommand, ReportsWhatHappenedToTheStoreFile) {
  // Damage is recovered from and reported, and the command still does its work.
  writeText(path_, "this is not a database");
  EXPECT_EQ(run({"export"}), 0);
  // No good copy was kept beside this file, so there is nothing to restore and the recovered store
  // is empty.
  EXPECT_EQ(out_.str(), "{}\n");
  EXPECT_NE(err_.str().find("damaged"), std::string::npos) << err_.str();

  // A store that cannot be used at all is an error.
  fs::remove(path_);
  // The file has to be removed first, because a folder can't be created where a file stands.
  fs::create_directory(path_);
  EXPECT_EQ(run({"set", "Coins", "1"}), 1);
  EXPECT_NE(err_.str().find("folder"), std::string::npos) << err_.str();
}

}  // namespace
}  // namespace sky
