// The iron pipe and the pipes of the offshore drilling scene. The held pipe is kept at depth
// -1, in front of the rig; "pointer1" shows where it goes and the scene's trigger handler
// sees it arrive.
#pragma once

#include "kit/drag_base.h"

namespace derrick {

class s12_drag : public PutBackDrag {
 protected:
  void pressActions() override;
  void letGo() override;
  float holdDepth() const override { return -1; }

 private:
  GameObject& firstChild() const;
};

}  // namespace derrick
