// Stand-in until the SDL front end lands: no window, no screenshots.
#include <cstdio>

#include "platform/sdl/front_end.h"

namespace derrick {

int runWindowed(Engine&, const FrontEndOptions&) {
  std::fprintf(stderr, "derrick: this build has no window yet; run with --headless --script FILE\n");
  return 1;
}

bool saveScreenshot(Engine&, const std::string&, std::string& error) {
  error = "this build has no renderer yet";
  return false;
}

}  // namespace derrick
