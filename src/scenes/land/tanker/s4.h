// Scene 5, tanker filling: the pumping machine works for the whole visit while a tanker
// drives in under the loading pipe. A tap on the valve fills it; it backs out, comes back,
// and a second tap closes the valve: the well-done sign springs up, then "next".
//
// The scene opens under the loading bar, which runs while the tanker drives in. What the
// scene waits for, for the idle hint: the valve once the tanker stands under the pipe,
// "next" at the end; nothing while the tanker moves or the oil pours.
#pragma once

#include "shell/loading_bar.h"
#include "shell/scene_script.h"

namespace derrick {

class s4 : public SceneScript {
 public:
  int btnTap = 0;      // taps on the valve so far: the first fills, the second ends the scene
  LoadingBar loading;  // Obj, bar, isOk, onetime

  void configure(FieldReader& f) override { loading.configure(f); }
  void start() override;
  void update() override;
  const MethodTable& methods() const override;

  void showValve();
  void tapValve();
  void pourOil();
  void stopFilling();
  void tankerRenter();
  void shwNext();
  void next();

 private:
  void spinTires(float z);
};

}  // namespace derrick
