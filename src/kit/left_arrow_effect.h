// A hint arrow that bobs 0.2 units sideways; its depth becomes 1.
#pragma once

#include "kit/script.h"

namespace derrick {

class LeftArrowEffect : public Script {
 public:
  void start() override;
};

}  // namespace derrick
