#pragma once
// The threads kept for work that runs beside the frame and splits into independent parts (the
// bands of a new pose, the strips of a big picture, a new screen's pictures, the sounds being
// made): one gang for the whole program, so the game never has more threads busy than the
// processors it may use. Kept rather than started per job: a thread's start costs as much as a
// small part.
//
// A batch of parts is taken by whichever helper is free; the thread that waits for a batch runs
// its parts not yet begun itself, so a part may hand parts of its own to the gang and wait for
// them (nested batches never deadlock, even with no helper at all) and a gang of no helpers
// runs everything on the caller, in order. A waiting thread only ever runs parts of the batch
// it waits for: a frame never picks up a long sound. Any number of threads may start and wait
// for batches at once.
//
// A part that throws: the parts of its batch not yet begun are not run, and the first exception
// is thrown to whoever waits for the batch once every part in hand has ended.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#endif

namespace sky {

class WorkGang {
  struct Work;

 public:
  using Job = std::function<void(int)>;
  // Most helpers a gang is given from the processors at hand: past that the parts are too few.
  static constexpr unsigned kMaxHelpers = 7;

  // Background batches (sounds being made) occupy at most `backgroundHelpers` helpers at once
  // (0: half of them, at least one), so frame work always finds some free.
  explicit WorkGang(unsigned helpers, unsigned backgroundHelpers = 0);
  ~WorkGang();  // every batch started on it must have ended or been dropped
  WorkGang(const WorkGang&) = delete;
  WorkGang& operator=(const WorkGang&) = delete;

  // The program's gang, made on first use: defaultHelpers(), or what setSharedHelpers() forced.
  static WorkGang& shared();
  // Forces the shared gang's helpers; false (and nothing changes) once it is made.
  static bool setSharedHelpers(unsigned helpers);
  // One helper for each processor this process may run on but the caller's, at most kMaxHelpers.
  static unsigned defaultHelpers();
  // The processors this process may run on (its CPU mask), at least 1.
  static unsigned processors();
#if defined(__linux__)
  static unsigned helpersFor(const cpu_set_t& mask);
#endif

  enum class Pace {
    Now,         // the frame waits for it: helpers take it before any background batch
    Background,  // nobody waits for it soon
  };

  // Started parts, waited for or dropped. Move-only; destroyed while running, it is dropped.
  class Batch {
   public:
    Batch() = default;
    ~Batch() { drop(); }
    Batch(Batch&& o) noexcept : gang_(o.gang_), work_(std::move(o.work_)) { o.gang_ = nullptr; }
    Batch& operator=(Batch&& o) noexcept;
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

    // Runs the parts not yet begun on this thread and returns when every part has ended,
    // throwing the first exception one threw. Afterwards the batch is empty.
    void wait();
    // Runs none of the parts not yet begun and returns once those in hand have ended; an
    // exception is dropped with them.
    void drop();
    bool active() const { return work_ != nullptr; }  // started, not yet waited for or dropped
    bool finished() const;                            // every part has ended (or none started)

   private:
    friend class WorkGang;
    WorkGang* gang_ = nullptr;
    std::shared_ptr<Work> work_;
  };

  // Calls job(0) ... job(parts - 1), each once, on whichever threads are free, the caller's
  // among them, and returns when all are done (throwing the first exception one threw).
  void run(int parts, const Job& job);
  // The same in two halves: the parts go to the helpers at once and the caller may do other
  // work meanwhile; Batch::wait() joins in. With no helpers, every part has run on return.
  Batch start(int parts, Job job, Pace pace = Pace::Now);

  unsigned helpers() const {
    return static_cast<unsigned>(helpers_.size());
  }
  unsigned threads() const {
    return helpers() + 1;
  }

 private:
  struct Work {
    const Job* job = nullptr;
    Job owned;  // the job start() was given
    int parts = 0, next = 0, inHand = 0;
    bool background = false, queued = false;
    std::exception_ptr error;
    std::condition_variable ended;
  };
  void help();
  void enqueue(const std::shared_ptr<Work>& w);
  std::shared_ptr<Work> nextForHelper();
  // Runs part `w.next` with the lock released.
  void runPart(std::unique_lock<std::mutex>& lock, Work& w, bool helper);
  void cut(Work& w);  // no more parts of it are begun
  void finish(std::unique_lock<std::mutex>& lock, Work& w, bool runRest);

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::shared_ptr<Work>> queue_;  // batches with parts not yet begun, oldest first
  unsigned backgroundLimit_ = 1, inBackground_ = 0;
  bool stop_ = false;
  std::vector<std::thread> helpers_;
};

}  // namespace sky
