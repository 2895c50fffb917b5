// A springy pulse between the layout scale and 1.1, to show what to use next. The pulse is
// a tween step of the object and outlives the component.
#pragma once

#include "kit/script.h"

namespace derrick {

class ScaleBtnEffect : public Script {
 public:
  void start() override;
};

}  // namespace derrick
