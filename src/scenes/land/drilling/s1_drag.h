// The drill and the hammer of the land drilling scene. The drill lifts its body "driller"
// and shows the hole it should go to; the hammer handle lifts the hammer head and shows the
// nail. Arrival is seen by the land trigger handler, which removes this component.
//
// sort_ord comes from "driller" even on the hammer, and a failed hammer drag leaves "hammer"
// at order 60: the hammer head stays drawn above the scene once it has been picked up.
#pragma once

#include "kit/drag_base.h"

namespace derrick {

class s1_drag : public PutBackDrag {
 protected:
  int startingOrder() override { return spriteOf(find("driller")).sortingOrder; }
  void pressActions() override;
  void letGo() override;
};

}  // namespace derrick
