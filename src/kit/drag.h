// The plain drag: the object follows the finger and nothing else happens.
#pragma once

#include "kit/drag_base.h"

namespace derrick {

class Drag : public DragBase {};

}  // namespace derrick
