// Helper threads for work that splits into independent tasks: the CPUs this
// process may run on, how many helpers a piece of work is worth, and a task
// list shared by the calling thread and its helpers.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>

namespace vo {

// The number of CPUs in this process's affinity mask (a process confined
// with taskset or a container's CPU set counts only its own); the machine's
// count when the mask cannot be read; at least 1.
std::size_t usable_cpus();

// Whether a piece of work starts helper threads: as its size warrants
// (`BySize`), never, or always (for measurements and tests: the results are
// the same either way).
enum class HelperThreads { BySize, Never, Always };

// The helper threads to start, at most `most`: none for `Never`, `most` for
// `Always`; by size, one for every `per_helper` units of `work` (starting a
// thread costs more than a smaller share of work saves), and never more
// than the usable CPUs less the calling thread's.
std::size_t helper_count(HelperThreads mode, std::size_t work, std::size_t per_helper, std::size_t most);

// Tasks 0 .. count-1, each run exactly once, by whichever thread claims it
// first: helpers started with `start_helpers`, and the calling thread in
// `finish`. The caller never waits for a helper that has not started: what
// no helper has claimed by then it runs itself, and it waits only for tasks
// already running. A helper that starts late finds nothing left and ends
// without touching the task, so the task may refer to the caller's data.
// Each task must catch its own exceptions.
class SharedTasks {
 public:
  SharedTasks(std::size_t count, std::function<void(std::size_t)> task);
  SharedTasks(const SharedTasks&) = delete;
  SharedTasks& operator=(const SharedTasks&) = delete;
  ~SharedTasks() { finish(); }

  // Starts up to `n` detached helpers (fewer when no thread can be started).
  void start_helpers(std::size_t n);
  // Runs every unclaimed task on this thread, then waits for the others.
  void finish();

 private:
  struct State {
    std::size_t count = 0;
    std::function<void(std::size_t)> task;
    std::atomic<std::size_t> next{0};
    std::mutex mutex;
    std::condition_variable all_done;
    std::size_t done = 0;  // under `mutex`
  };
  // Claims and runs tasks until none is left.
  static void work(State& state);
  std::shared_ptr<State> state_;
};

}  // namespace vo
