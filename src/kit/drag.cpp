/*
 * Runs DragBase unchanged, with empty action hooks and held depth 0.
 */
#include "kit/drag.h"

#include "platform/layout.h"

namespace derrick {

DERRICK_COMPONENT(Drag);

}  // namespace derrick
