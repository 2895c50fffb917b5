// derrick: the game. Without --headless it opens the game window; with --headless --script
// it plays a play script without a window or sound and exits 0 (all checks held), 1 (a
// check failed) or 2 (a script or layout that cannot be read).
#include <cstdio>

#include "app/boot.h"
#include "app/options.h"

int main(int argc, char** argv) {
  auto options = derrick::parseOptions(argc, argv);
  if (!options) return 2;
  if (options->help) {
    std::fputs(derrick::usage(), stdout);
    return 0;
  }
  return derrick::runGame(*options, argv[0]);
}
