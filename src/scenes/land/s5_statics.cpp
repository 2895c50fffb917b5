/*
 * Defines the static flags of s5 and their starting values, shared by all its instances.
 */
#include "scenes/land/s5.h"

namespace derrick {

bool s5::holeCheck = true;
bool s5::digging = false;

}  // namespace derrick
