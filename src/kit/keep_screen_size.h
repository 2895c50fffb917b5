// Keeps an object the same size on screen while the camera zooms: its scale is its layout
// scale times the camera's orthographic size over the size it was laid out for. A child of
// the camera under it (the sky, the sun, the way on, a dialog) then stays where it was put
// on screen, however far the view widens.
//
//   {"name": "hud", "components": [{"type": "KeepScreenSize", "designSize": 3.2}],
//    "children": [{"prefab": "sun", ...}, {"prefab": "next", ...}]}
#pragma once

#include "kit/script.h"

namespace derrick {

class KeepScreenSize : public Script {
 public:
  float designSize = 3.2f;  // the camera size the object and its children are laid out for

  void configure(FieldReader& f) override;
  void start() override;
  void update() override { follow(); }
  void follow();

 private:
  Vec3 layoutScale_{1, 1, 1};
};

}  // namespace derrick
