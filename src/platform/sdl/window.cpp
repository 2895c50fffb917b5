#include <cstdio>

#include "platform/sdl/front_end.h"

namespace derrick {

int runWindowed(Engine&, const FrontEndOptions&) {
  std::fprintf(stderr, "derrick: no window yet; run with --headless --script FILE\n");
  return 1;
}

}  // namespace derrick
