#include "shell/load_controller.h"

#include "platform/component_registry.h"

namespace derrick {

DERRICK_COMPONENT(load_controller);

void load_controller::start() {
  beginSceneStart();
  loading.begin();
}

// The bar only: the landscape lock belongs to the scene's own script.
void load_controller::update() { loading.step(LoadingBar::Variant::SceneStart); }

}  // namespace derrick
