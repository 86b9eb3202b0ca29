// The kept threads that share out a job's parts: every part runs once, on several threads,
// round after round; parts may hand out parts of their own, several threads may use the gang
// at once, a part that throws leaves the gang whole, background batches leave helpers for the
// frame, and the gang comes apart cleanly whether idle or just used.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/WorkGang.hpp"

namespace sky {
namespace {

// Spins until `done` holds; the deadline only keeps a broken gang from hanging the tests.
template <class F>
bool until(F done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done() && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  return done();
}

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
      until([&] { return begun == parts; });
      std::lock_guard lock(m);
      ran.insert(std::this_thread::get_id());
    });
    EXPECT_EQ(begun, parts);
    EXPECT_EQ(ran.size(), static_cast<std::size_t>(parts));
  }
}

// Started, the parts go to the helpers while the caller does something else; waiting joins in
// and finishes them. With no helper at all every part has run, on the caller, by the time
// start() returns.
TEST(WorkGang, StartedPartsRunWhileTheCallerWorksAndWaitFinishesThem) {
  for (unsigned helpers : {0u, 2u}) {
    SCOPED_TRACE("helpers " + std::to_string(helpers));
    WorkGang gang(helpers);
    for (int round = 0; round < 50; ++round) {
      std::vector<std::atomic<int>> count(9);
      std::atomic<int> byHelpers{0};
      const auto caller = std::this_thread::get_id();
      WorkGang::Batch batch = gang.start(9, [&](int part) {
        ++count[static_cast<std::size_t>(part)];
        if (std::this_thread::get_id() != caller) ++byHelpers;
      });
      EXPECT_TRUE(batch.active());
      if (helpers == 0) {
        EXPECT_TRUE(batch.finished());
        for (int p = 0; p < 9; ++p) EXPECT_EQ(count[static_cast<std::size_t>(p)], 1) << p;
      } else if (round == 0) {  // the caller is busy: the helpers get going alone
        EXPECT_TRUE(until([&] { return byHelpers > 0; }));
      }
      batch.wait();
      EXPECT_FALSE(batch.active());
      for (int p = 0; p < 9; ++p) ASSERT_EQ(count[static_cast<std::size_t>(p)], 1) << p;
    }
    WorkGang::Batch none;
    none.wait();  // nothing started: returns at once
    std::atomic<int> sum{0};
    gang.run(4, [&](int part) { sum += part; });
    EXPECT_EQ(sum, 6);
  }
}

// Parts that hand out parts of their own, three deep, by run() and by start(): each innermost
// part runs once, whatever the helpers (with none, all on the caller; with one, the helper
// waits on its own parts while the caller waits on others).
TEST(WorkGang, NestedPartsRunOnceWithAnyNumberOfHelpers) {
  for (unsigned helpers : {0u, 1u, 4u}) {
    SCOPED_TRACE("helpers " + std::to_string(helpers));
    WorkGang gang(helpers);
    for (int round = 0; round < 20; ++round) {
      std::vector<std::atomic<int>> count(4 * 5 * 3);
      gang.run(4, [&](int a) {
        WorkGang::Batch middle = gang.start(5, [&](int b) {
          gang.run(3, [&](int c) { ++count[static_cast<std::size_t>((a * 5 + b) * 3 + c)]; });
        });
        middle.wait();
      });
      for (std::size_t i = 0; i < count.size(); ++i) ASSERT_EQ(count[i], 1) << i;
    }
  }
}

// Several threads run batches on one gang at once, beside a background batch of their own:
// each gets its own parts, every one once.
TEST(WorkGang, SeveralCallersAtOnceEachGetTheirOwnParts) {
  for (unsigned helpers : {0u, 3u}) {
    SCOPED_TRACE("helpers " + std::to_string(helpers));
    WorkGang gang(helpers);
    std::vector<std::atomic<int>> background(40);
    WorkGang::Batch sounds = gang.start(
        40, [&](int part) { ++background[static_cast<std::size_t>(part)]; },
        WorkGang::Pace::Background);
    constexpr int kCallers = 4, kRounds = 100, kParts = 6;
    std::vector<std::vector<std::atomic<int>>> counts(kCallers);
    for (auto& c : counts) c = std::vector<std::atomic<int>>(kRounds * kParts);
    std::vector<std::thread> callers;
    for (int t = 0; t < kCallers; ++t)
      callers.emplace_back([&, t] {
        for (int r = 0; r < kRounds; ++r)
          gang.run(kParts, [&](int p) { ++counts[t][static_cast<std::size_t>(r * kParts + p)]; });
      });
    for (auto& c : callers) c.join();
    sounds.wait();
    for (int t = 0; t < kCallers; ++t)
      for (std::size_t i = 0; i < counts[t].size(); ++i)
        ASSERT_EQ(counts[t][i], 1) << t << " " << i;
    for (std::size_t i = 0; i < background.size(); ++i) ASSERT_EQ(background[i], 1) << i;
  }
}

// A part that throws: the caller gets the exception once no part is running any more, the
// parts not yet begun are not run, and the gang runs the next job in full.
TEST(WorkGang, AThrowingPartReachesTheCallerAndTheGangWorksOn) {
  for (unsigned helpers : {0u, 1u, 3u}) {
    SCOPED_TRACE("helpers " + std::to_string(helpers));
    WorkGang gang(helpers);
    for (int round = 0; round < 20; ++round) {
      std::atomic<int> running{0}, ran{0};
      auto job = [&](int part) {
        ++running;
        ++ran;
        if (part == 2) {
          --running;
          throw std::runtime_error("part 2");
        }
        std::this_thread::yield();
        --running;
      };
      try {
        gang.run(50, job);
        ADD_FAILURE() << "no exception";
      } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "part 2");
        EXPECT_EQ(running, 0);
      }
      if (helpers == 0) {
        EXPECT_EQ(ran, 3);  // on the caller, in order: up to the throw
      }
      WorkGang::Batch batch = gang.start(50, job);
      EXPECT_THROW(batch.wait(), std::runtime_error);
      EXPECT_FALSE(batch.active());
      WorkGang::Batch dropped = gang.start(50, job);
      dropped.drop();  // the exception goes with it
      std::vector<std::atomic<int>> count(8);
      gang.run(8, [&](int part) { ++count[static_cast<std::size_t>(part)]; });
      for (int p = 0; p < 8; ++p) ASSERT_EQ(count[static_cast<std::size_t>(p)], 1) << p;
    }
  }
}

// Background batches take no more than their helpers: one left free runs the frame's parts
// beside the caller. Dropped, a batch runs none of its parts not begun, and returns only once
// those in hand have ended.
TEST(WorkGang, BackgroundLeavesHelpersForTheFrameAndDroppingSkipsWhatIsNotBegun) {
  WorkGang gang(2, 1);
  std::atomic<bool> release{false}, ended{false};
  std::atomic<int> begun{0}, later{0};
  WorkGang::Batch slow = gang.start(
      1,
      [&](int) {
        ++begun;
        until([&] { return release.load(); });
        ended = true;
      },
      WorkGang::Pace::Background);
  WorkGang::Batch queued = gang.start(
      10, [&](int) { ++later; }, WorkGang::Pace::Background);
  ASSERT_TRUE(until([&] { return begun == 1; }));
  // Two parts that each wait for the other to begin: they need the caller and a free helper.
  std::atomic<int> frame{0};
  gang.run(2, [&](int) {
    ++frame;
    until([&] { return frame == 2; });
  });
  EXPECT_EQ(frame, 2);
  queued.drop();  // the one background helper is still busy: none of these has begun
  EXPECT_EQ(later, 0);
  release = true;
  slow.drop();
  EXPECT_TRUE(ended);
  EXPECT_TRUE(slow.finished());
}

#if defined(__linux__)
TEST(WorkGang, OneHelperPerProcessorButTheCallersCapped) {
  struct Case {
    int cpus;
    unsigned helpers;
  };
  for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{4, 3}, Case{8, 7}, Case{64, 7}}) {
    cpu_set_t mask;
    CPU_ZERO(&mask);
    for (int i = 0; i < c.cpus; ++i) CPU_SET(i * 2, &mask);  // not in a row
    EXPECT_EQ(WorkGang::helpersFor(mask), c.helpers) << c.cpus;
  }
}
#endif

TEST(WorkGang, ComesApartIdleOrJustUsed) {
  { WorkGang idle(3); }
  WorkGang used(2);
  std::atomic<int> sum{0};
  used.run(5, [&](int part) { sum += part; });
  EXPECT_EQ(sum, 10);
  WorkGang::Batch left = used.start(3, [&](int part) { sum += part; });
  left.wait();
  EXPECT_EQ(sum, 13);
}

}  // namespace
}  // namespace sky
