// The drill string of the offshore drilling scene: a tiled rod that hangs from the
// derrick's crown block down to the drill head, however far the rod has gone. It sits on
// a child of "extension rod" at the head's upper end, drawn upwards from there; each frame
// its height is what reaches up to the crown, so the string always meets the ship, from
// the derrick at rest down to the bottom of the sea.
//
//   {"name": "drillString", "position": [0, -2.65], "components": [
//     {"type": "Sprite", "image": "drilling13/rod", "mode": "tiled", "pivot": [0.5, 0]},
//     {"type": "s12_string", "crown": "ship/crown"}]}
#pragma once

#include "kit/script.h"
#include "platform/object_id.h"

namespace derrick {

class s12_string : public Script {
 public:
  ObjectId crown;  // where the string hangs from

  void configure(FieldReader& f) override;
  void start() override { reach(); }
  void update() override { reach(); }
  void reach();
};

}  // namespace derrick
