// The back key (Escape, a phone's back button or gesture) in a scene without a home button:
// it sends one message to the scene's script, as a tap on the scene's own way out would (the
// selection goes back to the menu; the finale goes home). While a service's dialog is up (the
// rate prompt, an interstitial) the key is the dialog's, not the scene's.
//
//   {"name": "back", "components": [{"type": "BackKey", "targetObject": "s15_final", "message":
//   "home"}]}
#pragma once

#include <string>

#include "kit/script.h"

namespace derrick {

class BackKey : public Script {
 public:
  ObjectId targetObject;
  std::string message;

  void configure(FieldReader& f) override;
  void check(LayoutChecker& checker) const override;
  void update() override;

 private:
  bool sent_ = false;  // once: the scene is on its way out
};

}  // namespace derrick
