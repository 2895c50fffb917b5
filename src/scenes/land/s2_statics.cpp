/*
 * Gives s2's three static members their storage and starting values.
 */
#include "scenes/land/s2.h"

namespace derrick {

bool s2::holeCheck = true;
int s2::cementTanker = 1;
bool s2::digging = false;

}  // namespace derrick
