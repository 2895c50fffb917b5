// A hint arrow that bobs 0.2 units down and up; its depth becomes 0.
#pragma once

#include "kit/script.h"

namespace derrick {

class DownArrowEffect : public Script {
 public:
  void start() override;
};

}  // namespace derrick
