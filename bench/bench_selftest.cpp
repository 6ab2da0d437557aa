// The desktop program's self-test (`--selftest`) from start to its report,
// run as a child process; its threads take the capabilities one by one.
// Target: at most 0.6 s on 8 cores.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <fcntl.h>
#include <unistd.h>

extern char** environ;

namespace {

void BM_SelfTest(benchmark::State& state) {
#ifdef VELMOR_PROGRAM
  for (auto _ : state) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char program[] = VELMOR_PROGRAM;
    char flag[] = "--selftest";
    char* argv[] = {program, flag, nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    if (rc != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the self-test did not pass");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
#else
  state.SkipWithError("the desktop program is not built");
#endif
}
BENCHMARK(BM_SelfTest)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
