#pragma once
// A few threads kept for work that splits into independent parts (the rows of a picture):
// run() hands the parts out to them and to the calling thread, and returns when every part is
// done. Kept rather than started per job: a thread's start costs as much as a small part.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace sky {

class WorkGang {
 public:
  explicit WorkGang(unsigned helpers);
  ~WorkGang();
  WorkGang(const WorkGang&) = delete;
  WorkGang& operator=(const WorkGang&) = delete;

  // Calls job(0) ... job(parts - 1), each once, on whichever thread is free; not reentrant.
  void run(int parts, const std::function<void(int)>& job);
  // The same in two halves: start() hands the parts to the helpers alone and returns at once,
  // so the caller may do other work meanwhile; wait() joins in and returns when every part is
  // done. Until then nothing else may be run or started.
  void start(int parts, std::function<void(int)> job);
  void wait();
  bool started() const { return job_ != nullptr; }  // by the thread that starts
  unsigned threads() const { return static_cast<unsigned>(helpers_.size()) + 1; }

 private:
  void help();
  bool takePart(std::unique_lock<std::mutex>& lock);

  std::mutex mutex_;
  std::condition_variable wake_, finished_;
  const std::function<void(int)>* job_ = nullptr;
  std::function<void(int)> owned_;  // the job start() was given
  int parts_ = 0, next_ = 0, done_ = 0;
  std::uint64_t round_ = 0;
  bool stop_ = false;
  std::vector<std::thread> helpers_;
};

}  // namespace sky
