// Compiled as part of the ship scene's room: its own header and the layers below are in reach.
#include "kit/script.h"
#include "scenes/sea/ship/s10.h"
#include "shell/game_manager.h"
