// Starting the game: assets, settings, services, the first scene, then the frame loop of
// the window or of a play script.
#pragma once

#include "app/options.h"

namespace derrick {

int runGame(const Options& options, const char* executable);

}  // namespace derrick
