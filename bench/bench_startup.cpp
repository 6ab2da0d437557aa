// Start-up speed, each measured in a freshly started process (this program
// run again with a child argument) so that nothing is cached or already
// mapped: the first pack call (the model's pack built from its embedded
// document) and start to ready (the pack and its search index). Targets: at
// most 10 ms and 25 ms. The child times only the work, not the process start.
// Each also reports the child's peak resident memory (peak_rss_kb, the
// largest over the runs): the memory the pack and its index take with the
// program itself.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tf/model.hpp"
#include "vo/search/ask_index.hpp"

extern char** environ;

namespace {

constexpr std::string_view kChildPack = "--startup-child=pack";
constexpr std::string_view kChildReady = "--startup-child=ready";

// In the child: does the work, prints its wall time in seconds.
int run_child(std::string_view which) {
  const auto start = std::chrono::steady_clock::now();
  if (which == kChildPack) {
    benchmark::DoNotOptimize(&tf::thermofluids_pack());
  } else {
    benchmark::DoNotOptimize(vo::search_index(tf::thermofluids_pack()));
  }
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("%.9f %ld\n", s, usage.ru_maxrss);
  return 0;
}

// What a child reports: its time in seconds (negative when it could not be
// started or did not report) and its peak resident memory in kB.
struct ChildReport {
  double seconds = -1.0;
  double peak_rss_kb = 0.0;
};

// Starts this program as a child doing `which`.
ChildReport in_fresh_process(std::string_view which) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::string exe = "/proc/self/exe";
  std::string arg(which);
  char* argv[] = {exe.data(), arg.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv, environ);
  posix_spawn_file_actions_destroy(&actions);
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return {};
  }
  std::string out;
  char buf[64];
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || out.empty()) return {};
  char* rest = nullptr;
  ChildReport report;
  report.seconds = std::strtod(out.c_str(), &rest);
  report.peak_rss_kb = std::strtod(rest, nullptr);
  return report;
}

void fresh(benchmark::State& state, std::string_view which) {
  double peak_rss_kb = 0.0;
  for (auto _ : state) {
    const ChildReport report = in_fresh_process(which);
    if (report.seconds < 0.0) {
      state.SkipWithError("the child process did not report");
      return;
    }
    state.SetIterationTime(report.seconds);
    peak_rss_kb = std::max(peak_rss_kb, report.peak_rss_kb);
  }
  state.counters["peak_rss_kb"] = peak_rss_kb;
}

void BM_PackFirstCall(benchmark::State& state) { fresh(state, kChildPack); }
void BM_StartToReady(benchmark::State& state) { fresh(state, kChildReady); }

BENCHMARK(BM_PackFirstCall)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_StartToReady)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (argv[1] == kChildPack || argv[1] == kChildReady)) return run_child(argv[1]);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
