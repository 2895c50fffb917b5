#include "scenes/sea/s11.h"

namespace derrick {

float s11::nailPosX = 0;

}  // namespace derrick
