// The kept threads that share out a job's parts: every part runs once, on several threads,
// round after round, and the gang comes apart cleanly whether idle or just used.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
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
    for (int round = 0; round < 300; ++round) {
      const int parts = round % 7;  // none, one, and more parts than threads
      std::vector<std::atomic<int>> count(static_cast<std::size_t>(parts));
      gang.run(parts, [&](int part) { ++count[static_cast<std::size_t>(part)]; });
      for (int p = 0; p < parts; ++p) ASSERT_EQ(count[static_cast<std::size_t>(p)], 1) << p;
    }
    // As many parts as threads, each waiting until all have begun: only a gang that really
    // shares them out gets them all going at once, one a thread.
    const int parts = static_cast<int>(gang.threads());
    std::atomic<int> begun{0};
    std::mutex m;
    std::set<std::thread::id> ran;
    gang.run(parts, [&](int) {
      ++begun;
      const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (begun < parts && std::chrono::steady_clock::now() < until) std::this_thread::yield();
      std::lock_guard lock(m);
      ran.insert(std::this_thread::get_id());
    });
    EXPECT_EQ(begun, parts);
    EXPECT_EQ(ran.size(), static_cast<std::size_t>(parts));
  }
}

// Started, the parts go to the helpers while the caller does something else; waiting joins in
// and finishes them (all of them, with no helper at all), and the gang runs again afterwards.
TEST(WorkGang, StartedPartsRunWhileTheCallerWorksAndWaitFinishesThem) {
  for (unsigned helpers : {0u, 2u}) {
    SCOPED_TRACE("helpers " + std::to_string(helpers));
    WorkGang gang(helpers);
    for (int round = 0; round < 50; ++round) {
      std::vector<std::atomic<int>> count(9);
      std::atomic<int> byHelpers{0};
      const auto caller = std::this_thread::get_id();
      gang.start(9, [&](int part) {
        ++count[static_cast<std::size_t>(part)];
        if (std::this_thread::get_id() != caller) ++byHelpers;
      });
      EXPECT_TRUE(gang.started());
      if (helpers > 0 && round == 0) {  // the caller is busy: the helpers get going alone
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (byHelpers == 0 && std::chrono::steady_clock::now() < until)
          std::this_thread::yield();
        EXPECT_GT(byHelpers, 0);
      }
      gang.wait();
      EXPECT_FALSE(gang.started());
      for (int p = 0; p < 9; ++p) ASSERT_EQ(count[static_cast<std::size_t>(p)], 1) << p;
    }
    gang.wait();  // nothing started: returns at once
    std::atomic<int> sum{0};
    gang.run(4, [&](int part) { sum += part; });
    EXPECT_EQ(sum, 6);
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
