// The nails and the wires of the land drilling scene. A nail shows the marker of its spot
// and is seen arriving by the land trigger handler; a wire shows its outline and fits onto
// it once it comes within 0.5 units on both axes while held.
#pragma once

#include "kit/drag_base.h"

namespace derrick {

class s1_nail_drag : public PutBackDrag {
 public:
  // The snap test of a wire onto its outline; fits it when close enough.
  void place_sprites(std::string_view first_object, std::string_view second_object);

 protected:
  void pressActions() override;
  void dragActions() override;
  void letGo() override;
};

}  // namespace derrick
