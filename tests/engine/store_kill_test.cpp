// Durability against a process that dies without warning: a helper writes and flushes in a loop
// and is killed with SIGKILL at random moments; whatever it said was flushed must be there after.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/store/SqliteStore.hpp"
#include "support/TempDir.hpp"

extern char** environ;

namespace sky {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kHelper = std::string(SKY_HELPER_DIR) + "/store_kill_child";

using test::TempDir;

// The helper, with its stdout on a pipe we read line by line.
class Child {
 public:
  explicit Child(const std::vector<std::string>& args) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, args[0].c_str(), &actions, nullptr, argv.data(), environ) != 0)
      pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    fd_ = fds[0];
  }
  ~Child() {
    if (pid_ > 0) kill();
    if (fd_ >= 0) ::close(fd_);
  }

  bool started() const { return pid_ > 0; }
  const std::vector<std::string>& lines() const { return lines_; }

  // Collects lines until `deadline`, or until at least `wanted` lines have arrived.
  void read(Clock::time_point deadline, std::size_t wanted = SIZE_MAX) {
    while (lines_.size() < wanted) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0) return;
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, static_cast<int>(left)) <= 0) continue;
      if (!readSome()) return;
    }
  }

  // SIGKILL, then take every line written before death. Returns the wait status.
  int kill() {
    ::kill(pid_, SIGKILL);
    while (readSome()) {
    }
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }

 private:
  bool readSome() {
    char buf[4096];
    const ssize_t n = ::read(fd_, buf, sizeof buf);
    if (n < 0 && errno == EINTR) return true;
    if (n <= 0) return false;
    partial_.append(buf, static_cast<std::size_t>(n));
    for (std::size_t nl; (nl = partial_.find('\n')) != std::string::npos;) {
      lines_.push_back(partial_.substr(0, nl));
      partial_.erase(0, nl + 1);
    }
    return true;
  }

  pid_t pid_ = -1;
  int fd_ = -1;
  std::string partial_;
  std::vector<std::string> lines_;
};

std::string label(int counter) {
  // What the helper writes beside its counters in the same flush.
  return "flush " + std::to_string(counter) +
         std::string(static_cast<std::size_t>(counter * 37 % 3000), '.');
}

TEST(StoreKill, EveryReportedFlushSurvivesAndNoFlushIsTorn) {
  TempDir dir;
  const std::string path = dir.file("progress.db");
  constexpr int kKeys = 8;
  constexpr int kRuns = 50;
  std::mt19937 rng(20261223);
  int durable = 0;  // the counter the store is known to hold
  int reportedTotal = 0;

  for (int run = 0; run < kRuns; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    Child child({kHelper, path, "loop", std::to_string(kKeys)});
    ASSERT_TRUE(child.started());
    if (run % 5 == 4) {
      // Right after the helper says a flush returned: the tightest window there is.
      const std::size_t wanted = std::uniform_int_distribution<std::size_t>(1, 8)(rng);
      child.read(Clock::now() + std::chrono::seconds(10), wanted);
      // One read can bring several lines; what matters is that the kill follows at once.
      ASSERT_GE(child.lines().size(), wanted) << "the helper stopped reporting";
    } else {
      const int delayUs = std::uniform_int_distribution<int>(0, 30000)(rng);
      child.read(Clock::now() + std::chrono::microseconds(delayUs));
    }
    const int status = child.kill();
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the helper ended by itself with status " << status;

    int reported = durable;
    for (const auto& line : child.lines()) reported = std::max(reported, std::stoi(line));
    reportedTotal += static_cast<int>(child.lines().size());

    std::string notice;
    auto store = SqliteStore::open(path, notice);
    ASSERT_TRUE(store) << notice;
    EXPECT_EQ(notice, "");
    EXPECT_EQ(store->quickCheck(), "ok");
    const int value = store->getInt("k0");
    // Everything reported is there; at most one more flush landed unreported before the kill.
    EXPECT_GE(value, reported);
    EXPECT_LE(value, reported + 1);
    for (int k = 1; k < kKeys; ++k) EXPECT_EQ(store->getInt("k" + std::to_string(k)), value);
    if (value > 0) {
      EXPECT_EQ(store->getString("label"), label(value));
    }
    durable = value;
  }
  // The runs must have caught the helper mid-loop, not only while it was starting.
  EXPECT_GT(reportedTotal, kRuns);
}

TEST(StoreKill, WritesNotFlushedAreLostWhenTheProcessDies) {
  TempDir dir;
  const std::string path = dir.file("progress.db");
  {
    Child child({kHelper, path, "pending"});
    ASSERT_TRUE(child.started());
    child.read(Clock::now() + std::chrono::seconds(10), 1);
    ASSERT_EQ(child.lines(), std::vector<std::string>{"ready"});
    child.kill();
  }
  std::string notice;
  auto store = SqliteStore::open(path, notice);
  ASSERT_TRUE(store) << notice;
  EXPECT_EQ(notice, "");
  EXPECT_EQ(store->getInt("saved"), 1);
  EXPECT_EQ(store->getString("savedName"), "kept");
  EXPECT_FALSE(store->hasKey("unsaved"));
}

// ---- Starting the game: first launch and the restore of a damaged store -----------------------

// Starts the game's start-up in the helper and kills it up to `maxUs` after it began to open.
void killDuringStart(const std::string& path, std::mt19937& rng, int maxUs) {
  Child child({kHelper, path, "start"});
  ASSERT_TRUE(child.started());
  child.read(Clock::now() + std::chrono::seconds(10), 1);
  ASSERT_EQ(child.lines(), std::vector<std::string>{"opening"});
  ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(0, maxUs)(rng)));
  child.kill();
}

// A start that runs to the end, as the player's next launch would.
void startToTheEnd(const std::string& path) {
  Child child({kHelper, path, "start"});
  ASSERT_TRUE(child.started());
  child.read(Clock::now() + std::chrono::seconds(20), 2);
  ASSERT_EQ(child.lines(), (std::vector<std::string>{"opening", "started"}));
}

// Opens a copy of the good copy, so looking cannot change it.
std::unique_ptr<SqliteStore> openGoodCopy(const TempDir& dir, const std::string& path) {
  const std::string look = dir.file("look.db");
  std::error_code ec;
  fs::remove(look, ec);
  if (!fs::copy_file(SqliteStore::goodCopyPath(path), look, ec)) return nullptr;
  std::string notice;
  return SqliteStore::open(look, notice);
}

TEST(StoreKill, FirstLaunchCutShortStartsCleanlyNextTime) {
  std::mt19937 rng(1223);
  for (int run = 0; run < 30; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    TempDir dir;
    const std::string path = dir.file("progress.db");
    killDuringStart(path, rng, 6000);
    startToTheEnd(path);

    std::string notice;
    auto store = SqliteStore::open(path, notice);
    ASSERT_TRUE(store) << notice;
    EXPECT_EQ(notice, "");
    EXPECT_EQ(store->quickCheck(), "ok");
    EXPECT_EQ(store->getInt("FIRST_LOG_GAME"), 1);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(store->getInt("first" + std::to_string(i)), i + 1);
    auto copy = openGoodCopy(dir, path);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->entries(), store->entries());
  }
}

TEST(StoreKill, RestoreCutShortLeavesAFileAndNeverLosesTheGoodCopy) {
  std::mt19937 rng(2312);
  for (int run = 0; run < 40; ++run) {
    SCOPED_TRACE("run " + std::to_string(run));
    TempDir dir;
    const std::string path = dir.file("progress.db");
    {
      std::string notice;
      auto s = SqliteStore::open(path, notice);
      ASSERT_TRUE(s) << notice;
      s->setInt("FIRST_LOG_GAME", 1);
      s->setInt("LEVELS", 42);
      ASSERT_TRUE(s->flush());
      ASSERT_TRUE(s->keepGoodCopy());
    }
    for (const char* side : {"", "-wal", "-shm"}) fs::remove(path + side);
    std::ofstream(path, std::ios::binary) << "this save was scribbled over";

    killDuringStart(path, rng, 4000);
    // Whatever moment it died at, the damaged file or the restored one stands at the path.
    EXPECT_TRUE(fs::is_regular_file(path));

    startToTheEnd(path);
    std::string notice;
    auto store = SqliteStore::open(path, notice);
    ASSERT_TRUE(store) << notice;
    EXPECT_EQ(store->getInt("LEVELS"), 42) << notice;
    auto copy = openGoodCopy(dir, path);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getInt("LEVELS"), 42);
  }
}

}  // namespace
}  // namespace sky
