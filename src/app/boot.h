// Starting the game: assets, settings, services, the first scene, then the frame loop of
// the window or of a play script (runGame), or of a web page (runPage, app/page_boot.cpp:
// the page carries none of the play scripts', storms' and recordings' code).
#pragma once

#include <cstdint>

#include "app/options.h"

namespace derrick {

int runGame(const Options& options, const char* executable);
int runPage(const Options& options);

// The game's own rate dialog and, when asked for, the placeholder ads.
void useGameServices(bool adsOverlay, uint32_t rateSeed);

}  // namespace derrick
