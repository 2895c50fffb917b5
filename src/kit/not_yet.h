// A thing a finger can touch before its turn (a machine part that waits for the ones before
// it): a touch gets a small "not yet" instead of silence, a wobble and a soft sound
// ("notyet" of prefabs/sound-banks.json), and the idle hint shows at once what can be done
// instead. Once the thing carries a drag component, its turn has come and the drag answers
// the touch: this says nothing then.
//
//   for (int n = 1; n <= kParts; ++n) find(part(n)).add<NotYet>();
#pragma once

#include "kit/script.h"

namespace derrick {

class NotYet : public Script {
 public:
  static constexpr float kWobble = 0.4f;  // seconds of the wobble
  static constexpr float kTilt = 9;       // degrees at its widest

  void onPointerDown() override;

 private:
  bool canBeUsed() const;
};

}  // namespace derrick
