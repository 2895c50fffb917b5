// A slow horizontal squeeze of a hint arrow (from scale 1, one pass takes 0.2 s).
#pragma once

#include "kit/script.h"

namespace derrick {

class ArrowEffect : public Script {
 public:
  void start() override;
};

}  // namespace derrick
