// A layout's first frame, drawn: any layout the loader takes (with its prefabs,
// layout_input.h) starts, runs a frame and is drawn by the software renderer the
// headless pictures use (and a machine without graphics falls back to), into a small
// picture. Whatever it asks for (a tiny camera, a huge scale, a turned text), drawing takes
// bounded time and memory and never crashes.
#include <cstdio>
#include <cstdlib>
#include <map>

#include "fuzz_input.h"
#include "layout_input.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/faults.h"
#include "platform/layout.h"
#include "platform/sdl/front_end.h"
#include "platform/services.h"
#include "platform/world.h"

namespace derrick {
namespace fuzz {

void one(const std::string& text) {
  static const bool ready = [] {
    setAssetsDir(DERRICK_SOURCE_ASSETS);
    ads().trace = false;
    return true;
  }();
  (void)ready;
  // An engine of its own for each layout: a new scene to the renderer, whose art goes with it.
  Engine engine;
  engine.log().echo = false;
  std::map<std::string, std::string> prefabs;
  std::string layout = layoutAndPrefabs(text, prefabs);
  engine.layouts().usePrefabTexts(std::move(prefabs));
  try {
    engine.layouts().buildText(layout, "fuzz.json", engine.world());
  } catch (const LayoutError&) {
    return;
  }
  engine.frame(1.0f / 60);
  std::string error;
  renderOffscreen(engine, {120, 80}, error);
  faults().take();
}

}  // namespace fuzz
}  // namespace derrick

DERRICK_FUZZ_TARGET
