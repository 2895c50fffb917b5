/*
 * Registers Drag as a component; its press, follow and release run in DragBase.
 */
#include "kit/drag.h"

#include "platform/component_registry.h"

namespace derrick {

DERRICK_COMPONENT(Drag);

}  // namespace derrick
