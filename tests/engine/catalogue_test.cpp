// The message catalogue reader: msgfmt's files, and damaged ones that must give a problem and
// no catalogue, never a crash.
#include "engine/resources/Catalogue.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/MoFile.hpp"

namespace sky {
namespace {

const std::vector<std::pair<std::string, std::string>> kWords = {
    {"", "Language: de\nContent-Type: text/plain; charset=UTF-8\n"},
    {"PLAY", "SPIELEN"},
    {"needs {0} balls", "braucht {0} Kugeln"},
    {"EMPTY", ""},                          // not yet translated
    {std::string("menu\4BACK"), "ZURÜCK"},  // with a context
    {std::string("1 ball\0{0} balls", 16), std::string("1 Kugel\0{0} Kugeln", 18)},
};

TEST(Catalogue, ReadsMessagesInEitherByteOrder) {
  for (bool big : {false, true}) {
    std::string problem;
    const auto c = Catalogue::fromMo(test::moFile(kWords, big), problem);
    ASSERT_TRUE(c) << problem;
    ASSERT_TRUE(c->find("PLAY"));
    EXPECT_EQ(*c->find("PLAY"), "SPIELEN");
    EXPECT_EQ(*c->find("needs {0} balls"), "braucht {0} Kugeln");
    EXPECT_EQ(c->find("EMPTY"), nullptr) << "an empty translation shows the English";
    EXPECT_EQ(c->find("missing"), nullptr);
    EXPECT_EQ(*c->find("BACK"), "ZURÜCK");
    EXPECT_EQ(*c->find("1 ball"), "1 Kugel");
    EXPECT_EQ(c->header("Language"), "de");
    EXPECT_EQ(c->header("Lang"), "");
    EXPECT_EQ(c->size(), 4u);
  }
}

// Each damage of a good file gives a problem in words and no catalogue.
TEST(Catalogue, RefusesDamagedFiles) {
  const std::string good = test::moFile(kWords);
  auto with = [&good](std::size_t at, std::uint32_t v) {
    std::string s = good;
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xff);
    return s;
  };
  struct Case {
    const char* what;
    std::string bytes;
    const char* problem;
  };
  const Case cases[] = {
      {"empty", "", "too short"},
      {"a text file", std::string(40, 'x'), "no .mo magic"},
      {"cut inside the header", good.substr(0, 20), "too short"},
      {"cut inside the strings", good.substr(0, good.size() - 5), "points outside"},
      {"a huge count", with(8, 0xffffff00u), "count is damaged"},
      {"a table past the end", with(12, 0xfffffff0u), "points outside"},
      {"a string past the end", with(28 + 8 + 4, 0x7ffffff0u), "points outside"},
      {"a string longer than the file", with(28 + 8, 0xfffffff0u), "points outside"},
      {"a later revision", with(4, 0x00020000u), "revision"},
  };
  for (const Case& c : cases) {
    std::string problem;
    EXPECT_FALSE(Catalogue::fromMo(c.bytes, problem)) << c.what;
    EXPECT_NE(problem.find(c.problem), std::string::npos) << c.what << ": " << problem;
  }
}

// A catalogue as msgfmt itself compiles it (when the tool is installed, as setup installs it).
TEST(Catalogue, ReadsWhatMsgfmtWrites) {
  if (std::system("msgfmt --version >/dev/null 2>&1") != 0) GTEST_SKIP() << "no msgfmt";
  const std::string po = ::testing::TempDir() + "/catalogue_test.po";
  const std::string mo = ::testing::TempDir() + "/catalogue_test.mo";
  std::ofstream(po) << "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                       "msgid \"PLAY\"\nmsgstr \"JUGAR\"\n\n"
                       "msgid \"Boss health left: {0}%\"\nmsgstr \"Vida del jefe: {0}%\"\n";
  ASSERT_EQ(std::system(("msgfmt -o " + mo + " " + po).c_str()), 0);
  std::stringstream bytes;
  bytes << std::ifstream(mo, std::ios::binary).rdbuf();
  std::string problem;
  const auto c = Catalogue::fromMo(bytes.str(), problem);
  ASSERT_TRUE(c) << problem;
  EXPECT_EQ(*c->find("PLAY"), "JUGAR");
  EXPECT_EQ(*c->find("Boss health left: {0}%"), "Vida del jefe: {0}%");
  std::remove(po.c_str());
  std::remove(mo.c_str());
}

TEST(Catalogue, FillsNumberedPlaces) {
  struct Case {
    const char* format;
    std::vector<std::string> values;
    const char* out;
  };
  const Case cases[] = {
      {"needs {0} balls", {"1200"}, "needs 1200 balls"},
      {"Page {0} / {1}", {"3", "10"}, "Page 3 / 10"},
      {"{1} vor {0}", {"a", "b"}, "b vor a"},  // a language may turn them round
      {"{2} and {x} and {", {"a"}, "{2} and {x} and {"},
      {"{0}{0}", {"7"}, "77"},
      {"{00000000000000000000001}", {"a", "b"}, "{00000000000000000000001}"},
  };
  for (const Case& c : cases) EXPECT_EQ(fillFormat(c.format, c.values), c.out) << c.format;
}

}  // namespace
}  // namespace sky
