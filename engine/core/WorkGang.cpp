#include "engine/core/WorkGang.hpp"

#include <algorithm>

namespace sky {

namespace {
// What the shared gang is made with, until it is.
std::mutex sharedMutex;
bool sharedMade = false;
int sharedForced = -1;

unsigned sharedHelpers() {
  std::lock_guard lock(sharedMutex);
  sharedMade = true;
  return sharedForced >= 0 ? static_cast<unsigned>(sharedForced) : WorkGang::defaultHelpers();
}
}  // namespace

WorkGang& WorkGang::shared() {
  static WorkGang gang(sharedHelpers());
  return gang;
}

bool WorkGang::setSharedHelpers(unsigned helpers) {
  std::lock_guard lock(sharedMutex);
  if (sharedMade) return false;
  sharedForced = static_cast<int>(std::min(helpers, 1024u));
  return true;
}

#if defined(__linux__)
unsigned WorkGang::helpersFor(const cpu_set_t& mask) {
  const int cpus = CPU_COUNT(&mask);
  return static_cast<unsigned>(std::clamp(cpus - 1, 0, static_cast<int>(kMaxHelpers)));
}
#endif

unsigned WorkGang::defaultHelpers() {
#if defined(__linux__)
  cpu_set_t mask;
  CPU_ZERO(&mask);
  if (sched_getaffinity(0, sizeof mask, &mask) == 0) return helpersFor(mask);
#endif
  return std::min(processors() - 1, kMaxHelpers);
}

unsigned WorkGang::processors() {
#if defined(__linux__)
  cpu_set_t mask;
  CPU_ZERO(&mask);
  if (sched_getaffinity(0, sizeof mask, &mask) == 0)
    return static_cast<unsigned>(std::max(1, CPU_COUNT(&mask)));
#endif
  return std::max(1u, std::thread::hardware_concurrency());
}

WorkGang::WorkGang(unsigned helpers, unsigned backgroundHelpers) {
  backgroundLimit_ = backgroundHelpers > 0 ? backgroundHelpers : std::max(1u, (helpers + 1) / 2);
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

void WorkGang::enqueue(const std::shared_ptr<Work>& w) {
  queue_.push_back(w);
  w->queued = true;
  if (static_cast<std::size_t>(w->parts) >= helpers_.size()) {
    wake_.notify_all();
  } else {
    for (int i = 0; i < w->parts; ++i) wake_.notify_one();
  }
}

std::shared_ptr<WorkGang::Work> WorkGang::nextForHelper() {
  for (const auto& w : queue_)
    if (!w->background) return w;
  if (inBackground_ < backgroundLimit_)
    for (const auto& w : queue_)
      if (w->background) return w;
  return nullptr;
}

void WorkGang::cut(Work& w) {
  w.next = w.parts;
  if (!w.queued) return;
  w.queued = false;
  queue_.erase(std::find_if(queue_.begin(), queue_.end(),
                            [&](const std::shared_ptr<Work>& q) { return q.get() == &w; }));
}

void WorkGang::runPart(std::unique_lock<std::mutex>& lock, Work& w, bool helper) {
  const int part = w.next++;
  if (w.next >= w.parts) cut(w);
  ++w.inHand;
  const bool counted = helper && w.background;
  if (counted) ++inBackground_;
  const Job* job = w.job;
  lock.unlock();
  std::exception_ptr error;
  try {
    (*job)(part);
  } catch (...) {
    error = std::current_exception();
  }
  lock.lock();
  if (counted) --inBackground_;
  if (error && !w.error) {
    w.error = error;
    cut(w);
  }
  if (--w.inHand == 0 && w.next >= w.parts) w.ended.notify_all();
}

void WorkGang::finish(std::unique_lock<std::mutex>& lock, Work& w, bool runRest) {
  if (runRest) {
    while (w.next < w.parts) runPart(lock, w, false);
  } else {
    cut(w);
  }
  w.ended.wait(lock, [&] { return w.inHand == 0; });
}

void WorkGang::help() {
  std::unique_lock lock(mutex_);
  for (;;) {
    std::shared_ptr<Work> w;
    wake_.wait(lock, [&] { return stop_ || (w = nextForHelper()) != nullptr; });
    if (stop_) return;
    runPart(lock, *w, true);
    // Perhaps the batch's last hold: its job goes, and whatever that holds, outside the lock.
    lock.unlock();
    w.reset();
    lock.lock();
  }
}

void WorkGang::run(int parts, const Job& job) {
  if (parts <= 0) return;
  auto w = std::make_shared<Work>();
  w->job = &job;
  w->parts = parts;
  std::unique_lock lock(mutex_);
  if (parts > 1 && !helpers_.empty()) enqueue(w);
  finish(lock, *w, true);
  if (w->error) {
    lock.unlock();
    std::rethrow_exception(w->error);
  }
}

WorkGang::Batch WorkGang::start(int parts, Job job, Pace pace) {
  Batch b;
  if (parts <= 0) return b;
  auto w = std::make_shared<Work>();
  w->owned = std::move(job);
  w->job = &w->owned;
  w->parts = parts;
  w->background = pace == Pace::Background;
  std::unique_lock lock(mutex_);
  if (helpers_.empty()) {  // every part on the caller, now
    while (w->next < w->parts) runPart(lock, *w, false);
  } else {
    enqueue(w);
  }
  b.gang_ = this;
  b.work_ = std::move(w);
  return b;
}

WorkGang::Batch& WorkGang::Batch::operator=(Batch&& o) noexcept {
  if (this != &o) {
    drop();
    gang_ = o.gang_;
    work_ = std::move(o.work_);
    o.gang_ = nullptr;
  }
  return *this;
}

void WorkGang::Batch::wait() {
  if (!work_) return;
  const std::shared_ptr<Work> w = std::move(work_);
  std::unique_lock lock(gang_->mutex_);
  gang_->finish(lock, *w, true);
  if (w->error) {
    lock.unlock();
    std::rethrow_exception(w->error);
  }
}

void WorkGang::Batch::drop() {
  if (!work_) return;
  const std::shared_ptr<Work> w = std::move(work_);
  std::unique_lock lock(gang_->mutex_);
  gang_->finish(lock, *w, false);
}

bool WorkGang::Batch::finished() const {
  if (!work_) return true;
  std::lock_guard lock(gang_->mutex_);
  return work_->next >= work_->parts && work_->inHand == 0;
}

}  // namespace sky
