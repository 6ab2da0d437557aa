/*
 * Frees the calling thread's own MPFR caches through MPFR's thread-local flag.
 */
#include "vo/core/thread_caches.hpp"

#include <mpfr.h>

namespace vo {

void release_thread_caches() { mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE); }

}  // namespace vo
