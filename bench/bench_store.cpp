// How long one flush of the progress store takes: 20 changed keys, written and synced to disk.
// Goal: under 2 ms. The store file lives on a real disk; on tmpfs a sync costs nothing and the
// figure would mean nothing, so a tmpfs temp folder is swapped for one beside this program.
#include <benchmark/benchmark.h>
#include <linux/magic.h>
#include <stdlib.h>
#include <sys/vfs.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/SqliteStore.hpp"

namespace {

namespace fs = std::filesystem;

fs::path diskFolder() {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  struct statfs info {};
  if (ec || statfs(base.c_str(), &info) != 0 || info.f_type == TMPFS_MAGIC)
    base = fs::read_symlink("/proc/self/exe", ec).parent_path();
  std::string pattern = (base / "skystore-bench-XXXXXX").string();
  return mkdtemp(pattern.data()) ? fs::path(pattern) : fs::path();
}

void BM_FlushTwentyChangedKeys(benchmark::State& state) {
  const fs::path dir = diskFolder();
  if (dir.empty()) {
    state.SkipWithError("no folder for the store");
    return;
  }
  std::string notice;
  auto store = sky::SqliteStore::open((dir / "progress.db").string(), notice);
  if (!store) {
    state.SkipWithError(notice.c_str());
    return;
  }
  // A save the size the game makes: quests, bonuses, settings, a few strings.
  std::vector<std::string> keys;
  for (const char* group : {"QuestProgresses", "CompletedQuests", "ClaimedBonus", "Unlocked"})
    for (int i = 0; i < 25; ++i) keys.push_back(group + std::to_string(i));
  for (const auto& k : keys) store->setInt(k, 0);
  store->setString("PlayerName", "Ada");
  store->flush();

  int round = 0;
  for (auto _ : state) {
    ++round;
    // Twenty keys spread over the table, each with a new value.
    for (int i = 0; i < 20; ++i) store->setInt(keys[static_cast<std::size_t>(i * 5)], round);
    if (!store->flush()) {
      state.SkipWithError("flush failed");
      break;
    }
  }
  store.reset();
  std::error_code ec;
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_FlushTwentyChangedKeys)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
