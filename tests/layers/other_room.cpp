// Compiled as part of the ship scene's room: another scene's header is out of reach.
#include "scenes/land/drilling/s1.h"
