// The pipes of the land crane scene: the current pipe lifts (its first child just under it,
// at 59) and the marker "pointer1" shows where it goes; the land trigger handler sees it
// arrive.
#pragma once

#include "kit/drag_base.h"

namespace derrick {

class s2_drag : public PutBackDrag {
 protected:
  void pressActions() override;
  void letGo() override;
};

}  // namespace derrick
