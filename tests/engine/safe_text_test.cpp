// Text from outside the game made safe to show, log and dump.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/SafeText.hpp"

namespace sky {
namespace {

const std::string kFFFD = "\xEF\xBF\xBD";

TEST(SafeText, OnlyBytesOutsideWellFormedSequencesAreReplaced) {
  const struct {
    const char* what;
    std::string in, out;
  } cases[] = {
      {"plain text", "Pass lvl 5", "Pass lvl 5"},
      {"two-, three- and four-byte letters", "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80",
       "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
      {"a lone 0xFF", "\xFF{", kFFFD + "{"},
      {"a stray continuation byte", "a\x80z", "a" + kFFFD + "z"},
      {"a sequence cut off at the end", "ok\xE2\x82", "ok" + kFFFD + kFFFD},
      {"a sequence cut off by plain text",
       "\xE2"
       "a",
       kFFFD + "a"},
      {"an overlong slash", "\xC0\xAF", kFFFD + kFFFD},
      {"an overlong three-byte form", "\xE0\x80\xAF", kFFFD + kFFFD + kFFFD},
      {"a surrogate", "\xED\xA0\x80", kFFFD + kFFFD + kFFFD},
      {"past U+10FFFF", "\xF4\x90\x80\x80", kFFFD + kFFFD + kFFFD + kFFFD},
      {"the last code point", "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
      {"a NUL inside", std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const auto& c : cases) EXPECT_EQ(validUtf8(c.in), c.out) << c.what;
}

TEST(SafeText, ControlCharactersThatSteerATerminalAreWrittenOut) {
  EXPECT_EQ(printableText("\x1B[2Jgone"), "\\x1B[2Jgone");
  EXPECT_EQ(printableText(std::string("a\0b\x7F", 4)), "a\\x00b\\x7F");
  EXPECT_EQ(printableText("tab\tline\ncr\r"), "tab\tline\ncr\r");
  EXPECT_EQ(printableText("\xFF\x1B"), kFFFD + "\\x1B");
}

TEST(SafeText, AStreamJudgesASequenceSplitOverTwoWritesWhole) {
  std::ostringstream target;
  {
    PrintableStream s(target);
    s << "euro \xE2\x82" << std::flush;  // held back: the rest is still to come
    EXPECT_EQ(target.str(), "euro ");
    s << "\xAC ok\n";
    EXPECT_EQ(target.str(), "euro \xE2\x82\xAC ok\n");
    s << "bad \xFF\x1B" << 'x' << '\n' << "cut \xE2";
  }  // the unfinished tail goes out, replaced, when the stream ends
  EXPECT_EQ(target.str(), "euro \xE2\x82\xAC ok\nbad " + kFFFD + "\\x1Bx\ncut " + kFFFD);
}

}  // namespace
}  // namespace sky
