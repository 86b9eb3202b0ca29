// The kept threads that share out a job's parts: every part runs once, on several threads,
// round after round, and the gang comes apart cleanly whether idle or just used.

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "engine/core/WorkGang.hpp"

namespace sky {
namespace {

TEST(WorkGang, EveryPartRunsOnceRoundAfterRound) {
  for (unsigned helpers : {0u, 1u, 3u}) {
    SCOPED_TRACE("helpers " + std::to_string(helpers));
    WorkGang gang(helpers);
    EXPECT_EQ(gang.threads(), helpers + 1);
    std::mutex m;
    std::set<std::thread::id> ran;
    for (int round = 0; round < 300; ++round) {
      const int parts = round % 7;  // none, one, and more parts than threads
      std::vector<std::atomic<int>> count(static_cast<std::size_t>(parts));
      gang.run(parts, [&](int part) {
        ++count[static_cast<std::size_t>(part)];
        if (round % 50 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
        std::lock_guard lock(m);
        ran.insert(std::this_thread::get_id());
      });
      for (int p = 0; p < parts; ++p) ASSERT_EQ(count[static_cast<std::size_t>(p)], 1) << p;
    }
    if (helpers > 0) {
      EXPECT_GT(ran.size(), 1u);  // the work was shared
    }
  }
}

TEST(WorkGang, ComesApartIdleOrJustUsed) {
  { WorkGang idle(3); }
  WorkGang used(2);
  std::atomic<int> sum{0};
  used.run(5, [&](int part) { sum += part; });
  EXPECT_EQ(sum, 10);
}

}  // namespace
}  // namespace sky
