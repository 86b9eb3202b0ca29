// The automation script language: what a line means.
#include <gtest/gtest.h>

#include "engine/core/Automation.hpp"

namespace sky {
namespace {

TEST(AutomationScript, CommentsStartAtAWordAndNamesKeepTheirHash) {
  std::vector<ScriptCommand> c;
  std::string error;
  ASSERT_TRUE(parseAutomationScript("# setup\nclick ClaimBonus#3   # the fourth quest\n"
                                    "  wait 5#x\n",
                                    "s", c, error) == false);
  EXPECT_NE(error.find("s:3: bad number of frames '5#x'"), std::string::npos) << error;
  c.clear();
  ASSERT_TRUE(parseAutomationScript("click ClaimBonus#3 # the fourth quest\nhold Guard\n"
                                    "axis -0.5 1\nkey Space up\n",
                                    "s", c, error))
      << error;
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0].args, std::vector<std::string>{"ClaimBonus#3"});
  EXPECT_EQ(c[0].line, 1);
  EXPECT_EQ(c[2].h, -0.5f);
  EXPECT_EQ(c[2].v, 1.f);
  EXPECT_FALSE(c[3].down);
}

}  // namespace
}  // namespace sky
