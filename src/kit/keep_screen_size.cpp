#include "kit/keep_screen_size.h"

#include "platform/component_registry.h"
#include "platform/layout_fields.h"

namespace derrick {

DERRICK_COMPONENT(KeepScreenSize);

void KeepScreenSize::configure(FieldReader& f) { f.read("designSize", designSize); }

void KeepScreenSize::start() {
  layoutScale_ = object().localScale();
  follow();
}

void KeepScreenSize::follow() {
  Camera* cam = mainCamera();
  if (!cam || designSize <= 0) return;
  const float k = cam->orthographicSize / designSize;
  object().setLocalScale({layoutScale_.x * k, layoutScale_.y * k, layoutScale_.z});
}

}  // namespace derrick
