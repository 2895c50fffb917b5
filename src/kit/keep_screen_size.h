// Keeps a child of the camera where it was put on screen while the camera zooms, and the
// same size there: its place and scale are its layout's times the camera's orthographic
// size over the size it was laid out for. Its children (the sky, the way on, a dialog) then
// stay put on screen, however far the view widens. One that does not keep its size stays
// in its place on screen but is drawn at the world's scale, so it shrinks with the world
// (the sun over a site the view pulls back from).
//
//   {"name": "hud", "components": [{"type": "KeepScreenSize", "designSize": 3.2}],
//    "children": [{"prefab": "sky", ...}, {"prefab": "next", ...}]}
//   {"prefab": "sun", "components": [{"type": "KeepScreenSize", "keepsSize": false}]}
#pragma once

#include "kit/script.h"

namespace derrick {

class KeepScreenSize : public Script {
 public:
  float designSize = 3.2f;  // the camera size the object and its children are laid out for
  bool keepsSize = true;    // false: it keeps its place on screen, not its size there

  void configure(FieldReader& f) override;
  void start() override;
  void update() override { follow(); }
  void follow();

 private:
  Vec3 layoutScale_{1, 1, 1};
  Vec3 layoutPosition_{};
};

}  // namespace derrick
