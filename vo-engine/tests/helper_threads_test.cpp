// Helper threads: the usable-CPU count follows the affinity mask, the number
// of helpers follows the work, shared tasks each run exactly once, and a
// helper leaves nothing of MPFR's behind when it ends.
#include <dirent.h>
#include <gtest/gtest.h>
#include <mpfr.h>
#include <pthread.h>
#include <sched.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "vo/core/helper_threads.hpp"

namespace {

// Runs `body` on a thread confined to one CPU of this process's mask.
template <class Body>
void on_one_cpu(Body body) {
  cpu_set_t mine;
  CPU_ZERO(&mine);
  ASSERT_EQ(sched_getaffinity(0, sizeof mine, &mine), 0);
  int first = 0;
  while (!CPU_ISSET(first, &mine)) ++first;
  std::thread t([&] {
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(first, &one);
    ASSERT_EQ(pthread_setaffinity_np(pthread_self(), sizeof one, &one), 0);
    body();
  });
  t.join();
}

// The threads of this process.
std::size_t thread_count() {
  std::size_t n = 0;
  if (DIR* dir = ::opendir("/proc/self/task")) {
    while (const dirent* e = ::readdir(dir))
      if (e->d_name[0] != '.') ++n;
    ::closedir(dir);
  }
  return n;
}

}  // namespace

TEST(HelperThreads, CountTheCpusOfTheAffinityMask) {
  cpu_set_t mine;
  CPU_ZERO(&mine);
  ASSERT_EQ(sched_getaffinity(0, sizeof mine, &mine), 0);
  EXPECT_EQ(vo::usable_cpus(), static_cast<std::size_t>(CPU_COUNT(&mine)));
  // Confined to one CPU, whatever the machine has: no CPU is left for a
  // helper, however large the work.
  on_one_cpu([] {
    EXPECT_EQ(vo::usable_cpus(), 1u);
    EXPECT_EQ(vo::helper_count(vo::HelperThreads::BySize, 1000000, 1, 3), 0u);
    EXPECT_EQ(vo::helper_count(vo::HelperThreads::Always, 10, 100, 3), 3u);
  });
}

TEST(HelperThreads, HelpersFollowTheWork) {
  struct Case {
    vo::HelperThreads mode;
    std::size_t work, per_helper, most, helpers;
  };
  const std::size_t spare = vo::usable_cpus() - 1;
  const Case cases[] = {
      {vo::HelperThreads::Never, 1000000, 1, 3, 0},
      {vo::HelperThreads::Always, 0, 100, 3, 3},
      {vo::HelperThreads::BySize, 99, 100, 3, 0},    // less than one helper's share
      {vo::HelperThreads::BySize, 100, 100, 3, std::min<std::size_t>(1, spare)},
      {vo::HelperThreads::BySize, 250, 100, 3, std::min<std::size_t>(2, spare)},
      {vo::HelperThreads::BySize, 100000, 100, 3, std::min<std::size_t>(3, spare)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(vo::helper_count(c.mode, c.work, c.per_helper, c.most), c.helpers) << c.work;
}

TEST(SharedTasks, EachTaskRunsOnceWithOrWithoutHelpers) {
  for (std::size_t helpers : {0u, 1u, 3u}) {
    std::vector<std::atomic<int>> runs(500);
    std::atomic<int> on_caller{0};
    const auto caller = std::this_thread::get_id();
    {
      vo::SharedTasks tasks(runs.size(), [&](std::size_t k) {
        ++runs[k];
        if (std::this_thread::get_id() == caller) ++on_caller;
      });
      tasks.start_helpers(helpers);
      tasks.finish();
      // Every task is done once finish returns.
      for (std::size_t k = 0; k < runs.size(); ++k) ASSERT_EQ(runs[k].load(), 1) << helpers << " helpers, task " << k;
    }
    if (helpers == 0) EXPECT_EQ(on_caller.load(), 500);
  }
  // No tasks: nothing to wait for.
  vo::SharedTasks none(0, [](std::size_t) { FAIL(); });
  none.start_helpers(2);
  none.finish();
}

// A helper that used MPFR (its cached constants and its pool of integers,
// which it keeps per thread) frees them as it ends. Checked by the leak
// checker of the sanitizer build at the end of this test's process: caches
// left by a helper that has ended are unreachable there.
TEST(SharedTasks, HelpersFreeTheirNumberCachesAsTheyEnd) {
  using namespace std::chrono_literals;
  // A thread started and ended first: a sanitizer's runtime starts a thread
  // of its own with the process's second one.
  std::thread([] {}).join();
  const std::size_t threads_before = thread_count();
  const auto caller = std::this_thread::get_id();
  std::atomic<int> started{0}, on_helper{0};
  {
    vo::SharedTasks tasks(2, [&](std::size_t) {
      // The two tasks run at once, so that the helper takes one (a long
      // bound only against a hang).
      ++started;
      const auto until = std::chrono::steady_clock::now() + 2min;
      while (started < 2 && std::chrono::steady_clock::now() < until) std::this_thread::yield();
      if (std::this_thread::get_id() != caller) ++on_helper;
      mpfr_t pi;
      mpfr_init2(pi, 3000);
      mpfr_const_pi(pi, MPFR_RNDN);
      mpfr_clear(pi);
    });
    tasks.start_helpers(1);
    tasks.finish();
  }
  EXPECT_EQ(on_helper.load(), 1);
  // The helper has ended once the process has its threads of before.
  const auto until = std::chrono::steady_clock::now() + 2min;
  while (thread_count() > threads_before && std::chrono::steady_clock::now() < until) std::this_thread::sleep_for(1ms);
  EXPECT_LE(thread_count(), threads_before);
}
