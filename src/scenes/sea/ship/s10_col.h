// The ship's trigger volume in the ship passage: a rock entering it is the crash.
#pragma once

#include "kit/script.h"

namespace derrick {

class s10_col : public Script {
 public:
  void onTriggerEnter(BoxCollider& other) override;
};

}  // namespace derrick
