// The layout loader with its prefabs: any layout builds or is refused (a LayoutError), never
// more. The input is a layout, then any prefabs it may use, each after a line of its own:
//
//   {"objects": [{"prefab": "wheel", "name": "w"}]}
//   #prefab wheel
//   {"name": "wheel", "components": [{"type": "Sprite", "image": "s7/wheel1"}]}
//
// Prefabs it does not give are the game's own, and so is the art; a component that names
// templates (as scene scripts do) lets the fuzzing reach the template checks.
#include "platform/layout.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "fuzz_input.h"
#include "platform/assets.h"
#include "platform/component.h"
#include "platform/engine.h"
#include "platform/faults.h"
#include "platform/world.h"

namespace derrick {
namespace {

class FuzzTemplates : public Component {
 public:
  PrefabRef a, b;
  void configure(FieldReader& f) override {
    f.readPrefab("a", a);
    f.readPrefab("b", b);
  }
};
DERRICK_COMPONENT(FuzzTemplates);

// The layout, with the prefabs after it taken out into their own texts.
std::string split(const std::string& text, std::map<std::string, std::string>& prefabs) {
  static const std::string kMark = "\n#prefab ";
  size_t at = text.find(kMark);
  std::string layout = text.substr(0, at);
  while (at != std::string::npos) {
    size_t nameEnd = text.find('\n', at + kMark.size());
    if (nameEnd == std::string::npos) break;
    std::string name = text.substr(at + kMark.size(), nameEnd - at - kMark.size());
    size_t next = text.find(kMark, nameEnd);
    prefabs[name] = text.substr(nameEnd + 1, next == std::string::npos ? next : next - nameEnd - 1);
    at = next;
  }
  return layout;
}

}  // namespace

namespace fuzz {

void one(const std::string& text) {
  static Engine* engine = [] {
    setAssetsDir(DERRICK_SOURCE_ASSETS);
    auto* e = new Engine;
    e->log().echo = false;
    return e;
  }();
  std::map<std::string, std::string> prefabs;
  std::string layout = split(text, prefabs);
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

}  // namespace fuzz
}  // namespace derrick

DERRICK_FUZZ_TARGET
