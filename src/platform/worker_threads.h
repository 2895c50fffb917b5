// How many threads may help with a batch of work besides the calling one. A page without
// shared memory can start no thread at all, though it reports the host's cores.
#pragma once

#include <algorithm>
#include <cstddef>
#include <thread>

namespace derrick {

inline unsigned helperThreads(size_t jobs) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  (void)jobs;
  return 0;
#else
  if (jobs < 2) return 0;
  unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  return std::min<unsigned>(cores - 1, static_cast<unsigned>(jobs - 1));
#endif
}

}  // namespace derrick
