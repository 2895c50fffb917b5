// The fade of a picture: its alpha climbs by the frame time each frame from 0 and stops at
// the last value not above 1 (just under full, or exactly 1). The fading-out mode runs the
// other way, from 1 until the alpha would fall below 0.
#pragma once

#include "kit/script.h"

namespace derrick {

Sequence fadePicture(ObjectId img, bool fadingIn);

}  // namespace derrick
