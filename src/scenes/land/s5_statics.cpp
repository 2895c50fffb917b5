#include "scenes/land/s5.h"

namespace derrick {

bool s5::holeCheck = true;

}  // namespace derrick
