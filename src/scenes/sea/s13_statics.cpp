/*
 * Defines the rig scene's counters: newParts starts at 1, the others at 0.
 */
#include "scenes/sea/s13.h"

namespace derrick {

int s13::screwCheck = 0;
int s13::newParts = 1;
int s13::screwCount = 0;
int s13::screwTight = 0;

}  // namespace derrick
