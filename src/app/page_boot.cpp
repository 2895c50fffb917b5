#include <cstdio>
#include <random>

#include "app/boot.h"
#include "app/network.h"
#include "app/page_probe.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/faults.h"
#include "platform/layout_fields.h"
#include "platform/sdl/front_end.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/page.h"
#include "platform/services.h"
#include "platform/settings.h"
#include "shell/scene_table.h"

namespace derrick {

// The game in a web page, as the window plays it: the page unpacks the assets into /assets
// and keeps the settings folder in the browser's storage, copied there after each write.
int runPage(const Options& o) {
  setAssetsDir(o.assetsDir ? *o.assetsDir : std::filesystem::path("/assets"));
  // The browser's frame loop outlives this function: the engine is handed over for good.
  Engine& engine = *new Engine();
  engine.settings().open(o.settingsDir ? *o.settingsDir : defaultSettingsDir());
  engine.settings().afterSave = page::persistSettings;
  setPageProbe(&engine);
  engine.random().seed(o.seed);
  engine.scenesAfter = scenesLedTo;  // their art is made ahead while the player plays
  engine.screenSize = sceneFrameFor({static_cast<float>(o.width), static_cast<float>(o.height)});
  app().networkReachable = [] { return networkReachable(); };
  useGameServices(o.adsOverlay, std::random_device{}());
  faults().tellOnStandardError(true);
  try {
    engine.loadScene(o.scene);
  } catch (const LayoutError& e) {
    std::fprintf(stderr, "derrick: layout refused: %s\n", e.what());
    engine.showLoadFault(e.what());
  }
  return runWindowed(engine, FrontEndOptions{o.width, o.height, false, o.quitAfter});
}

}  // namespace derrick
