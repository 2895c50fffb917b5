// A light that goes dark and bright at random intervals of up to a second, for ever (each
// blink starts the next one). It ends with its object: hiding the object stops it.
#pragma once

#include "kit/script.h"

namespace derrick {

class BlinkEffect : public Script {
 public:
  float time = 0;  // the last random wait

  void start() override { startSequence(blink()); }
  void configure(FieldReader& f) override;

 private:
  Sequence blink();
};

}  // namespace derrick
