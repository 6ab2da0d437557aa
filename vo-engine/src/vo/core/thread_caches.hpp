// What a thread leaves behind in the number libraries: MPFR keeps caches of
// its own per thread (constants such as pi and log 2 at the precisions
// asked for, and a pool of big integers for its internal steps), which
// nothing frees when the thread ends. A thread the engine or the desktop
// starts releases them as it ends, or every short-lived worker would leave
// its caches behind for the rest of the process.
#pragma once

namespace vo {

// Frees the calling thread's MPFR caches. Meant for the last step of a
// thread; harmless anywhere else (a later use builds them again) and on a
// thread that never used MPFR.
void release_thread_caches();

}  // namespace vo
