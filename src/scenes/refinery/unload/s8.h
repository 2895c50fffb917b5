// Scene 9, the tanker unloading: under the loading bar the tanker drives in; when it stops
// the hint marks its valve, the player taps it, the valve spins open, oil pours for four
// seconds and "next" springs up. The loading bar runs beside all this from the start and
// asks for one interstitial.
//
// What the scene waits for, for the idle hint: the valve once the tanker has stopped; at
// the end, "next".
#pragma once

#include "shell/loading_bar.h"
#include "shell/scene_script.h"

namespace derrick {

class s8 : public SceneScript {
 public:
  LoadingBar loading;  // its Obj and bar come from the layout

  void configure(FieldReader& f) override { loading.configure(f); }
  void start() override;
  void update() override;
  const MethodTable& methods() const override;

  void stopTanker();
  void tapValve();
  void fillTank();
  void shwnext();
  void next();

 private:
  void driveOff();
};

}  // namespace derrick
