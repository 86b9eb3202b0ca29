// Started by the store tests, which kill it with SIGKILL at random moments.
//
//   store_kill_child PATH loop KEYS   forever: set KEYS integer keys (and a label) to the next
//                                     counter value, flush, then print the counter on stdout
//   store_kill_child PATH pending     flush some writes, make more without flushing, print
//                                     "ready" and wait to be killed
//   store_kill_child PATH start       what the game does at start: print "opening", open the
//                                     store (restoring a damaged one if need be), write the
//                                     first-launch values unless they are there, flush, keep
//                                     the good copy, print "started" and wait to be killed
//
// Exits 3 if the store opens with a notice or not at all (in "start" a notice is fine), 4 if a
// flush fails.
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/store/SqliteStore.hpp"

namespace {

void say(const std::string& line) {
  // Straight to the pipe, no buffering: the parent must see each line the moment it is true.
  std::string text = line + "\n";
  const char* p = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    const ssize_t n = ::write(STDOUT_FILENO, p, left);
    if (n <= 0) std::_Exit(5);
    p += n;
    left -= static_cast<std::size_t>(n);
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Never outlive a test that died without killing us.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (argc < 3) return 2;
  const std::string path = argv[1];
  const std::string mode = argv[2];

  if (mode == "start") {
    say("opening");
    std::string notice;
    auto store = sky::SqliteStore::open(path, notice);
    if (!store) return 3;
    if (store->getInt("FIRST_LOG_GAME") == 0) {
      for (int i = 0; i < 40; ++i) store->setInt("first" + std::to_string(i), i + 1);
      store->setInt("FIRST_LOG_GAME", 1);
    }
    if (!store->flush()) return 4;
    store->keepGoodCopy();
    say("started");
    for (;;) pause();
  }

  std::string notice;
  auto store = sky::SqliteStore::open(path, notice);
  if (!store || !notice.empty()) {
    std::fprintf(stderr, "store_kill_child: %s\n", notice.c_str());
    return 3;
  }

  if (mode == "loop" && argc == 4) {
    const int keys = std::atoi(argv[3]);
    std::int32_t counter = store->getInt("k0");
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < giveUp) {
      ++counter;
      for (int i = 0; i < keys; ++i) store->setInt("k" + std::to_string(i), counter);
      // A string whose length keeps changing makes pages split and merge between flushes.
      store->setString("label",
                       "flush " + std::to_string(counter) +
                           std::string(static_cast<std::size_t>(counter * 37 % 3000), '.'));
      if (!store->flush()) return 4;
      say(std::to_string(counter));
    }
    return 0;
  }

  if (mode == "pending") {
    store->setInt("saved", 1);
    store->setString("savedName", "kept");
    if (!store->flush()) return 4;
    store->setInt("saved", 2);
    store->setInt("unsaved", 3);
    store->setString("savedName", "changed");
    say("ready");
    for (;;) pause();
  }
  return 2;
}
