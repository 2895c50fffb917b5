#include "scenes/sea/s12.h"

namespace derrick {

bool s12::holeCheck = false;

}  // namespace derrick
