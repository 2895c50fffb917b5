// Keeps the music object alive across scene loads, one per process: the first one made
// survives, every later copy (each return to the menu builds one) destroys itself at once.
#pragma once

#include "platform/component.h"

namespace derrick {

class BgSoundController : public Component {
 public:
  static BgSoundController* Instance();
  void awake() override;
  void onDestroy() override;

 private:
  static ComponentRef instance;
};

}  // namespace derrick
