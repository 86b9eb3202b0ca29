#pragma once
// An automation script that arrives on a file descriptor (standard input for `--script -`) a
// line at a time, as an outside program writes it: each line is handed over as soon as it is
// complete, so the program can read the game's answer before it sends the next command.

#include <functional>
#include <string>

namespace sky {

class StdinScript {
 public:
  explicit StdinScript(int fd) : fd_(fd) {}

  // Waits for the next whole line (without its end). While none has come, `idle` (if given) runs
  // about every 16 ms: a window keeps answering and drawing; its returning false ends the wait.
  // Returns false at the end of the input (a last line without an end still counts) or when
  // `idle` said stop.
  bool nextLine(std::string& line, const std::function<bool()>& idle = {});
  // The input has ended and every line of it has been handed over.
  bool ended() const { return ended_ && buffered_.empty(); }

 private:
  int fd_;
  std::string buffered_;
  bool ended_ = false;
};

}  // namespace sky
