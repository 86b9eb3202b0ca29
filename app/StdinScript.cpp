/*
 * Bytes read from the descriptor collect in buffered_, and each call takes one line off its front
 * before polling again, so several lines that arrive in one read come out over as many calls.
 */
#include "app/StdinScript.hpp"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace sky {

namespace {
constexpr int kIdleMs = 16;                      // about one displayed frame
constexpr std::size_t kMaxLineBytes = 1u << 20;  // a runaway line is cut, not held for ever
}  // namespace

bool StdinScript::nextLine(std::string& line, const std::function<bool()>& idle) {
  for (;;) {
    const auto nl = buffered_.find('\n');
    if (nl != std::string::npos || buffered_.size() >= kMaxLineBytes) {
      const std::size_t cut = nl != std::string::npos ? nl : buffered_.size();
      line.assign(buffered_, 0, cut);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      // Without a line end the whole buffer has gone out, and the bytes that follow start a new
      // line.
      buffered_.erase(0, nl != std::string::npos ? cut + 1 : cut);
      return true;
    }
    if (ended_) {
      if (buffered_.empty()) return false;
      line.swap(buffered_);
      buffered_.clear();
      return true;
    }
    pollfd p{fd_, POLLIN, 0};
    const int ready = ::poll(&p, 1, idle ? kIdleMs : -1);
    if (ready < 0 && errno != EINTR) {
      ended_ = true;
      continue;
    }
    if (ready <= 0) {
      if (idle && !idle()) return false;
      continue;
    }
    char buf[4096];
    const ssize_t n = ::read(fd_, buf, sizeof buf);
    // An interrupted or momentarily empty read is tried again; end of input or another error sets
    // ended_, and the next turn hands over what is left.
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) {
      ended_ = true;
      continue;
    }
    buffered_.append(buf, static_cast<std::size_t>(n));
  }
}

}  // namespace sky
