#include "vo/core/helper_threads.hpp"

#include "vo/core/thread_caches.hpp"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <thread>
#include <utility>

namespace vo {

std::size_t usable_cpus() {
  // A mask for up to 1024 CPUs first, then larger ones while the kernel
  // says the mask is too small for its CPU numbers.
  for (int cpus = 1024; cpus <= (1 << 16); cpus *= 2) {
    cpu_set_t* set = CPU_ALLOC(cpus);
    if (!set) break;
    const std::size_t size = CPU_ALLOC_SIZE(cpus);
    CPU_ZERO_S(size, set);
    const int rc = sched_getaffinity(0, size, set);
    const int error = errno;
    const int count = rc == 0 ? CPU_COUNT_S(size, set) : 0;
    CPU_FREE(set);
    if (rc == 0) return count > 0 ? static_cast<std::size_t>(count) : 1;
    if (error != EINVAL) break;
  }
  const unsigned machine = std::thread::hardware_concurrency();
  return machine > 0 ? machine : 1;
}

std::size_t helper_count(HelperThreads mode, std::size_t work, std::size_t per_helper, std::size_t most) {
  switch (mode) {
    case HelperThreads::Never:
      return 0;
    case HelperThreads::Always:
      return most;
    case HelperThreads::BySize:
      break;
  }
  const std::size_t by_work = per_helper > 0 ? work / per_helper : most;
  // Work too small for one helper does not read the affinity mask.
  if (by_work == 0) return 0;
  return std::min({most, usable_cpus() - 1, by_work});
}

SharedTasks::SharedTasks(std::size_t count, std::function<void(std::size_t)> task)
    : state_(std::make_shared<State>()) {
  state_->count = count;
  state_->task = std::move(task);
}

void SharedTasks::work(State& state) {
  for (std::size_t k = state.next++; k < state.count; k = state.next++) {
    state.task(k);
    std::lock_guard<std::mutex> lock(state.mutex);
    if (++state.done == state.count) state.all_done.notify_all();
  }
}

void SharedTasks::start_helpers(std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    try {
      std::thread([state = state_] {
        work(*state);
        release_thread_caches();
      }).detach();
    } catch (const std::system_error&) {
      return;  // no more threads: those started and the caller do the work
    }
  }
}

void SharedTasks::finish() {
  work(*state_);
  std::unique_lock<std::mutex> lock(state_->mutex);
  state_->all_done.wait(lock, [this] { return state_->done == state_->count; });
}

}  // namespace vo
