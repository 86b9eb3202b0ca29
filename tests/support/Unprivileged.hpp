#pragma once
// Write protection means nothing to root, who writes every file whatever its permissions, and
// CI runs as root. A test of what the game does with a file or folder it may not write runs its
// body as an ordinary user then: in a child process that has given up root (as "nobody"), whose
// failures are reported as they happen and fail the test through its exit status. As anyone
// else the body simply runs.

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>

namespace sky::test {

inline constexpr uid_t kNobody = 65534;

// Lets everyone into `dir` and read what lies in it (and nothing more), so the ordinary user the
// body runs as can find the files a test made as root: a test's folder is its owner's alone.
inline void openToEveryone(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  constexpr auto read = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
  constexpr auto enter = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
  std::error_code ec;
  fs::permissions(dir, read | enter, fs::perm_options::add, ec);
  for (const auto& e : fs::recursive_directory_iterator(dir, ec))
    fs::permissions(e.path(), e.is_directory() ? read | enter : read, fs::perm_options::add, ec);
}

inline void runUnprivileged(const std::function<void()>& body) {
  if (geteuid() != 0) {
    body();
    return;
  }
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_GE(child, 0) << "cannot fork";
  if (child == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0) {
      std::fprintf(stderr, "cannot give up root\n");
      _exit(3);
    }
    body();
    std::fflush(nullptr);
    _exit(::testing::Test::HasFailure() ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the unprivileged part ended with signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the unprivileged part failed (see its messages above)";
}

}  // namespace sky::test
