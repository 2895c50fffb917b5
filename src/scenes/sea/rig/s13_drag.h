// The wrench, the parts and the screws of the rig assembly scene. The wrench shows the bolt
// it works on (the one being loosened while GameManager.wrenchCheck holds, else the one
// being tightened); a part fits onto its outline once it comes strictly within 1.0 unit on
// both axes while held, and the scene script on "s13" hears `nextPartIn`; the wrench and
// the screws are seen arriving by the scene's trigger handler.
#pragma once

#include "kit/drag_base.h"

namespace derrick {

class s13_drag : public PutBackDrag {
 public:
  // The snap test of a new part onto its outline.
  void place_sprites(std::string_view first_object, std::string_view second_object);

 protected:
  void pressActions() override;
  void dragActions() override;
  void letGo() override;

 private:
  int wrenchMarker_ = 0;  // the bolt marker the last press of the wrench showed
};

}  // namespace derrick
