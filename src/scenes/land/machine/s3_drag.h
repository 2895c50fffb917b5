// The machine parts and the wrench of the machine assembly scene. The current part shows its
// outline at half strength while held and fits onto it once it comes strictly within 1.4
// units on both axes; the outline then becomes the fitted part under "parts" and the scene
// script on "s3" hears `shwPart`. The wrench's arrival at a bolt is seen by the land
// trigger handler.
#pragma once

#include "kit/drag_base.h"

namespace derrick {

class s3_drag : public PutBackDrag {
 public:
  // The snap test of the current part onto its outline.
  void place_sprites(std::string_view first_object, std::string_view second_object);

 protected:
  void pressActions() override;
  void dragActions() override;
  void letGo() override;
};

}  // namespace derrick
