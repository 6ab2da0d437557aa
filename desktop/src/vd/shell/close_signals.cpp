#include "vd/shell/close_signals.hpp"

#include <pthread.h>
#include <signal.h>

#include <thread>

namespace vd {
namespace {

sigset_t close_set() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGINT);
  sigaddset(&set, SIGTERM);
  return set;
}

}  // namespace

void hold_close_signals() {
  const sigset_t set = close_set();
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

bool watch_close_signals(void (*close)()) {
  try {
    // Detached: it waits until the program ends, which leaves without
    // joining it.
    std::thread([close] {
      const sigset_t set = close_set();
      for (;;) {
        int sig = 0;
        if (sigwait(&set, &sig) == 0) close();
      }
    }).detach();
    return true;
  } catch (...) {
    // No thread to take them: the signals end the program as they would
    // have without this.
    const sigset_t set = close_set();
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    return false;
  }
}

}  // namespace vd
