// Compiled as part of the shell: no scene is in reach.
#include "scenes/land/collision_script.h"
