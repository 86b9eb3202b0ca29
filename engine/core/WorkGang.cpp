/*
 * Shares the numbered parts of one job between helper threads and the thread that calls run() or
 * wait(). Job pointer and counters are guarded by one mutex, which takePart() drops only while a
 * part runs. The caller sleeps until done_ reaches parts_, so the job outlives its last use.
 */
#include "engine/core/WorkGang.hpp"

namespace sky {

WorkGang::WorkGang(unsigned helpers) {
  for (unsigned i = 0; i < helpers; ++i) helpers_.emplace_back([this] { help(); });
}

WorkGang::~WorkGang() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  for (auto& t : helpers_) t.join();
}

// Runs one part with the lock released; false when none is left.
bool WorkGang::takePart(std::unique_lock<std::mutex>& lock) {
  if (!job_ || next_ >= parts_) return false;
  const int part = next_++;
  const auto* job = job_;
  lock.unlock();
  (*job)(part);
  lock.lock();
  if (++done_ == parts_) finished_.notify_all();
  return true;
}

void WorkGang::run(int parts, const std::function<void(int)>& job) {
  if (parts <= 0) return;
  std::unique_lock lock(mutex_);
  job_ = &job;
  parts_ = parts;
  next_ = done_ = 0;
  ++round_;
  wake_.notify_all();
  while (takePart(lock)) {
  }
  finished_.wait(lock, [this] { return done_ == parts_; });
  job_ = nullptr;  // every part is done: no helper holds the job any more
}

void WorkGang::start(int parts, std::function<void(int)> job) {
  if (parts <= 0) return;
  {
    std::lock_guard lock(mutex_);
    owned_ = std::move(job);
    job_ = &owned_;
    parts_ = parts;
    next_ = done_ = 0;
    ++round_;
  }
  wake_.notify_all();
}

void WorkGang::wait() {
  std::unique_lock lock(mutex_);
  if (!job_) return;
  while (takePart(lock)) {
  }
  finished_.wait(lock, [this] { return done_ == parts_; });
  job_ = nullptr;
}

void WorkGang::help() {
  std::uint64_t seen = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    // job_ stays set until the caller has seen the last part finish, so without the round check a
    // helper that found no part left would spin here instead of sleeping.
    wake_.wait(lock, [&] { return stop_ || (round_ != seen && job_); });
    if (stop_) return;
    seen = round_;
    while (takePart(lock)) {
    }
  }
}

}  // namespace sky
