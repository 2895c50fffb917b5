// The layout loader with its prefabs (layout_input.h): any layout builds or is refused (a
// LayoutError), never more.
#include "platform/layout.h"

#include <cstdio>
#include <cstdlib>

#include "fuzz_input.h"
#include "layout_input.h"
#include "platform/assets.h"
#include "platform/engine.h"
#include "platform/faults.h"
#include "platform/world.h"

namespace derrick::fuzz {

void one(const std::string& text) {
  static Engine* engine = [] {
    setAssetsDir(DERRICK_SOURCE_ASSETS);
    auto* e = new Engine;
    e->log().echo = false;
    return e;
  }();
  std::map<std::string, std::string> prefabs;
  std::string layout = layoutAndPrefabs(text, prefabs);
  engine->layouts().usePrefabTexts(std::move(prefabs));
  try {
    engine->layouts().buildText(layout, "fuzz.json", engine->world());
    // The art that copies of its templates will show is gathered from them.
    for (const auto& t : engine->layouts().templateImages()) require(!t.image.empty());
  } catch (const LayoutError& e) {
    // To see why an input is refused: DERRICK_FUZZ_SAY=1 fuzz_replay_layout FILE
    if (std::getenv("DERRICK_FUZZ_SAY")) std::fprintf(stderr, "refused: %s\n", e.what());
  }
  engine->world().destroyAllNow();
  faults().take();
}

}  // namespace derrick::fuzz

DERRICK_FUZZ_TARGET
