/*
 * start() saves the layout's scale and position, and follow() works from those saved values each
 * time, so repeated zooms do not compound.
 */
#include "kit/keep_screen_size.h"

#include "platform/component_registry.h"
#include "platform/layout_fields.h"

namespace derrick {

DERRICK_COMPONENT(KeepScreenSize);

void KeepScreenSize::configure(FieldReader& f) {
  f.read("designSize", designSize);
  f.read("keepsSize", keepsSize);
}

void KeepScreenSize::start() {
  layoutScale_ = object().localScale();
  layoutPosition_ = object().localPosition();
  follow();
}

void KeepScreenSize::follow() {
  Camera* cam = mainCamera();
  // A designSize of zero would divide by zero below; the object keeps its current pose instead.
  if (!cam || designSize <= 0) return;
  // At camera size 6.4 and designSize 3.2, k is 2: offsets from the camera double.
  const float k = cam->orthographicSize / designSize;
  const float grow = keepsSize ? k : 1;
  object().setLocalScale({layoutScale_.x * grow, layoutScale_.y * grow, layoutScale_.z});
  object().setLocalPosition({layoutPosition_.x * k, layoutPosition_.y * k, layoutPosition_.z});
}

}  // namespace derrick
