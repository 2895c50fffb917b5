// The finale (scene 16): the convoy drives in under the clouds and stops, "home" and
// "replay" slide in with the task-complete burst, and the convoy drives on out of the way.
// The scene opens under the loading bar, which asks for one interstitial.
#pragma once

#include "shell/loading_bar.h"
#include "shell/scene_script.h"

namespace derrick {

class s15_final : public SceneScript {
 public:
  static constexpr int kTyres = 8;

  LoadingBar loading;

  const MethodTable& methods() const override;
  void configure(FieldReader& f) override { loading.configure(f); }
  void start() override;
  void update() override;

  void shwBtns();
  void Btns();
  void stopCars();
  void home();
  void replay();
  void rate() {}

 private:
  void spinTyres();
  void stopTyres();
};

}  // namespace derrick
