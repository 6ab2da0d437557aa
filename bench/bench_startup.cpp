// Start-up speed, each measured in a fresh child process (fork) so nothing
// is cached: the first pack call (the model's pack built from its embedded
// document) and start to ready (the pack and its search index). Targets:
// at most 10 ms and 25 ms.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include "tf/model.hpp"
#include "vo/search/ask_index.hpp"

namespace {

// Runs `work` in a child process and gives its wall time in seconds, or a
// negative number when the child could not report.
template <class Work>
double in_fresh_process(Work work) {
  int fds[2];
  if (pipe(fds) != 0) return -1.0;
  const pid_t pid = fork();
  if (pid < 0) return -1.0;
  if (pid == 0) {
    close(fds[0]);
    const auto start = std::chrono::steady_clock::now();
    work();
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const ssize_t n = write(fds[1], &s, sizeof s);
    _exit(n == static_cast<ssize_t>(sizeof s) ? 0 : 1);
  }
  close(fds[1]);
  double s = -1.0;
  if (read(fds[0], &s, sizeof s) != static_cast<ssize_t>(sizeof s)) s = -1.0;
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return s;
}

template <class Work>
void fresh(benchmark::State& state, Work work) {
  for (auto _ : state) {
    const double s = in_fresh_process(work);
    if (s < 0.0) {
      state.SkipWithError("the child process did not report");
      return;
    }
    state.SetIterationTime(s);
  }
}

void BM_PackFirstCall(benchmark::State& state) {
  fresh(state, [] { benchmark::DoNotOptimize(&tf::thermofluids_pack()); });
}
void BM_StartToReady(benchmark::State& state) {
  fresh(state, [] { benchmark::DoNotOptimize(vo::search_index(tf::thermofluids_pack())); });
}

BENCHMARK(BM_PackFirstCall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StartToReady)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
