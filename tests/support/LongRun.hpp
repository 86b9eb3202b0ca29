#pragma once
// Tests that have a short everyday version and a long one. `tools/test.sh --long` sets SKY_LONG
// and runs the ctest entries labelled `long`; those entries set SKY_LONG_ENTRY, so without
// SKY_LONG (a plain `ctest`) they skip at once instead of running the everyday version twice.

#include <gtest/gtest.h>

#include <cstdlib>

namespace sky::test {

inline bool longRun() {
  const char* v = std::getenv("SKY_LONG");
  return v && *v && *v != '0';
}

// The long entry when the long run was not asked for.
inline bool longEntryNotAsked() {
  return std::getenv("SKY_LONG_ENTRY") != nullptr && !longRun();
}

}  // namespace sky::test

// The first line of a test with a long version.
#define SKY_SKIP_UNLESS_ASKED()                                                             \
  do {                                                                                      \
    if (::sky::test::longEntryNotAsked()) GTEST_SKIP() << "tools/test.sh --long runs this"; \
  } while (0)
