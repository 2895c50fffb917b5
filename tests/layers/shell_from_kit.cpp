// Compiled as part of the kit: the shell is out of reach.
#include "shell/game_manager.h"
