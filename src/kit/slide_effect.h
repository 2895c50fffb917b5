// A turn of the object about one axis after half a second, after which the component takes
// itself off. isSlideEffectDone is false while a slide runs and true once its turn is done.
#pragma once

#include <string>

#include "kit/script.h"

namespace derrick {

class SlideEffect : public Script {
 public:
  float angle = 0, time = 0, speed = 0;
  std::string axis;
  static inline bool isSlideEffectDone = true;

  // The turn runs at `speed` (which decides its duration) with the tween's default ease.
  void slideEffect(float angle, float time, float speed, const std::string& axis);
  void rotateDone() { isSlideEffectDone = true; }

  const MethodTable& methods() const override;
  void configure(FieldReader& f) override;

 private:
  Sequence slide(float angle, float time, float speed, std::string axis);
};

}  // namespace derrick
