// derrick in a web page: the game with the page's command line (web/page-module.js). The
// command line's play scripts, storms and recordings are not part of it.
#include "app/boot.h"
#include "app/options.h"

int main(int argc, char** argv) {
  auto options = derrick::parseOptions(argc, argv);
  if (!options) return 2;
  return derrick::runPage(*options);
}
