#pragma once
// The real skyclash program as a child process with its three standard streams on pipes, so a
// test can drive it a command at a time through `--script -`, read each answer as it comes and
// kill it at any moment.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

extern char** environ;

namespace sky::test {

using Clock = std::chrono::steady_clock;

class GameProcess {
 public:
  explicit GameProcess(std::vector<std::string> args) {
    // A write to a game that has just died must fail, not end the test.
    ::signal(SIGPIPE, SIG_IGN);
    args.insert(args.begin(), SKYCLASH_EXE);
    int in[2], out[2], err[2];
    if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0)
      return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(in[0]);
    ::close(out[1]);
    ::close(err[1]);
    in_ = in[1];
    out_ = out[0];
    err_ = err[0];
  }
  ~GameProcess() {
    if (pid_ > 0) kill();
    for (int fd : {in_, out_, err_})
      if (fd >= 0) ::close(fd);
  }
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool started() const { return pid_ > 0; }
  bool running() const { return pid_ > 0 && !exited_; }

  // Writes the text to the game's standard input; false once the game can no longer read.
  bool send(const std::string& text) {
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0) {
      const ssize_t n = ::write(in_, p, left);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      p += n;
      left -= static_cast<std::size_t>(n);
    }
    return true;
  }
  void closeInput() {
    if (in_ >= 0) ::close(in_);
    in_ = -1;
  }

  // Reads what the game writes until `done()` holds (true) or `deadline` passes or both its
  // outputs have closed (false).
  bool readUntil(Clock::time_point deadline, const std::function<bool()>& done) {
    while (!done()) {
      const auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      if (left <= 0 || (out_ < 0 && err_ < 0)) return false;
      if (!readSome(static_cast<int>(left))) return false;
    }
    return true;
  }

  // SIGKILL, then everything written before death. Returns the wait status.
  int kill() {
    ::kill(pid_, SIGKILL);
    return drainAndWait();
  }
  // Waits, with the input left open, for the game to end by itself before `deadline`; returns its
  // exit status, or -1 (and the game is killed) if it is still running then.
  int waitForExit(Clock::time_point deadline) {
    readUntil(deadline, [] { return false; });
    if (out_ >= 0 || err_ >= 0) {
      kill();
      return -1;
    }
    const int status = drainAndWait();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Closes the input and waits for the game to end by itself; returns its exit status.
  int finish() {
    closeInput();
    const int status = drainAndWait();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  std::string out;                    // all of standard output so far
  std::string err;                    // all of standard error so far
  std::vector<std::string> errLines;  // standard error, in whole lines

 private:
  int drainAndWait() {
    while (out_ >= 0 || err_ >= 0) readSome(-1);
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    exited_ = true;
    return status;
  }

  // One wait for output; false when nothing came in time.
  bool readSome(int timeoutMs) {
    pollfd p[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
    const int n = ::poll(p, 2, timeoutMs);
    if (n < 0 && errno == EINTR) return true;
    if (n <= 0) return false;
    readFrom(p[0], out_, out);
    readFrom(p[1], err_, err, &errLines);
    return true;
  }
  void readFrom(const pollfd& p, int& fd, std::string& into,
                std::vector<std::string>* lines = nullptr) {
    if (fd < 0 || !(p.revents & (POLLIN | POLLHUP | POLLERR))) return;
    char buf[8192];
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) return;
    if (n <= 0) {
      ::close(fd);
      fd = -1;
      return;
    }
    into.append(buf, static_cast<std::size_t>(n));
    if (!lines) return;
    for (std::size_t nl; (nl = into.find('\n', lineStart_)) != std::string::npos;) {
      lines->push_back(into.substr(lineStart_, nl - lineStart_));
      lineStart_ = nl + 1;
    }
  }

  pid_t pid_ = -1;
  bool exited_ = false;
  int in_ = -1, out_ = -1, err_ = -1;
  std::size_t lineStart_ = 0;  // where the unfinished line of standard error starts
};

// Whether `text` from `from` on holds one whole answer of the automation interface (the JSON
// documents end with their closing bracket alone on a line).
inline bool holdsAnswer(const std::string& text, std::size_t from) {
  if (text.size() <= from) return false;
  const std::string tail = text.substr(from);
  auto ends = [&](const char* s) {
    const std::string e(s);
    return tail.size() >= e.size() && tail.compare(tail.size() - e.size(), e.size(), e) == 0;
  };
  return tail == "{}\n" || tail == "[]\n" || ends("\n}\n") || ends("\n]\n");
}

}  // namespace sky::test
