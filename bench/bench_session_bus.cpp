// The session bus check before the window opens: how long check_bus takes
// against a bus that takes the connection and never speaks (it must give up
// at its bound, 300 ms here, plus the time to connect), and against an
// address where nothing listens (at once). Target: the silent bus at most
// 50 ms over the bound; no socket at most 5 ms.
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "vd/shell/session_bus.hpp"

namespace {

using namespace std::chrono_literals;

// A unix socket that listens and never accepts: the kernel completes each
// connection into the backlog, and no byte ever comes back.
class SilentSocket {
 public:
  SilentSocket() {
    char dir[] = "/tmp/velmor-bench-bus-XXXXXX";
    if (::mkdtemp(dir)) dir_ = dir;
    path_ = dir_ + "/bus";
    fd_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un sa{};
    sa.sun_family = AF_UNIX;
    std::strncpy(sa.sun_path, path_.c_str(), sizeof sa.sun_path - 1);
    ok_ = !dir_.empty() && fd_ >= 0 && ::bind(fd_, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) == 0 &&
          ::listen(fd_, 128) == 0;
  }
  ~SilentSocket() {
    if (fd_ >= 0) ::close(fd_);
    ::unlink(path_.c_str());
    ::rmdir(dir_.c_str());
  }
  SilentSocket(const SilentSocket&) = delete;
  SilentSocket& operator=(const SilentSocket&) = delete;
  bool ok() const { return ok_; }
  std::string address() const { return "unix:path=" + path_; }

 private:
  std::string dir_, path_;
  int fd_ = -1;
  bool ok_ = false;
};

void BM_SilentBus(benchmark::State& state) {
  for (auto _ : state) {
    // A fresh socket each time: the backlog of a socket that never accepts
    // fills up.
    state.PauseTiming();
    SilentSocket bus;
    state.ResumeTiming();
    if (!bus.ok()) {
      state.SkipWithError("no unix socket");
      break;
    }
    if (vd::check_bus(bus.address(), 300ms) != vd::BusCheck::Silent) {
      state.SkipWithError("the silent bus was not found silent");
      break;
    }
  }
}
BENCHMARK(BM_SilentBus)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void BM_NoBus(benchmark::State& state) {
  for (auto _ : state)
    benchmark::DoNotOptimize(vd::check_bus("unix:path=/nonexistent/velmor/bus", 300ms));
}
BENCHMARK(BM_NoBus)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
