// A loading bar that runs from the scene's start, for any scene whose layout carries it:
// it shows the panel, fills the bar and asks for one interstitial on the way.
#pragma once

#include "shell/loading_bar.h"
#include "shell/scene_script.h"

namespace derrick {

class load_controller : public SceneScript {
 public:
  LoadingBar loading;

  void configure(FieldReader& f) override { loading.configure(f); }
  void start() override;
  void update() override;
};

}  // namespace derrick
