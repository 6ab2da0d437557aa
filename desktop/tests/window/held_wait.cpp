// Loaded into the program (LD_PRELOAD) by the close-signal window test.
// The first endless wait of SDL's event loop is held back before it starts,
// until the test has sent its signal: the moment between the loop's last
// look for a close and its sleep, which is otherwise a few instructions
// long, made as long as the test needs. A close lost in that moment leaves
// the program asleep for good.
//
// VELMOR_HELD_WAIT names a folder: "holding" is made in it when the wait is
// held, and the wait goes on once "release" appears there (or after a
// minute, so that a test gone wrong leaves nothing hanging).
#include <dlfcn.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::atomic<bool> g_held{false};

bool called_from_sdl(void* caller) {
  Dl_info info;
  return dladdr(caller, &info) && info.dli_fname && std::strstr(info.dli_fname, "libSDL2");
}

void hold(const char* dir) {
  const std::string holding = std::string(dir) + "/holding";
  const std::string release = std::string(dir) + "/release";
  if (std::FILE* f = std::fopen(holding.c_str(), "w")) std::fclose(f);
  for (int i = 0; i < 6000 && access(release.c_str(), F_OK) != 0; ++i) {
    timespec t{0, 10'000'000};
    // A signal cuts a sleep short; the hold goes on regardless.
    nanosleep(&t, nullptr);
  }
}

}  // namespace

extern "C" int poll(pollfd* fds, nfds_t n, int timeout) {
  using Poll = int (*)(pollfd*, nfds_t, int);
  static const Poll real = reinterpret_cast<Poll>(dlsym(RTLD_NEXT, "poll"));
  const char* dir = std::getenv("VELMOR_HELD_WAIT");
  if (dir && timeout < 0 && called_from_sdl(__builtin_return_address(0)) && !g_held.exchange(true)) hold(dir);
  return real(fds, n, timeout);
}
