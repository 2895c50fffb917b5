/*
 * Cuts one fuzz text at its prefab marks into a layout and a map of prefab texts, and registers a
 * component with two prefab fields.
 */
#include "layout_input.h"

#include "platform/component.h"
#include "platform/layout.h"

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

}  // namespace

std::string fuzz::layoutAndPrefabs(const std::string& text,
                                   std::map<std::string, std::string>& prefabs) {
  static const std::string kMark = "\n#prefab ";
  size_t at = text.find(kMark);
  // With no mark, at is npos and the whole text is the layout.
  std::string layout = text.substr(0, at);
  while (at != std::string::npos) {
    size_t nameEnd = text.find('\n', at + kMark.size());
    // A mark whose name line never ends adds no prefab.
    if (nameEnd == std::string::npos) break;
    std::string name = text.substr(at + kMark.size(), nameEnd - at - kMark.size());
    size_t next = text.find(kMark, nameEnd);
    prefabs[name] = text.substr(nameEnd + 1, next == std::string::npos ? next : next - nameEnd - 1);
    at = next;
  }
  return layout;
}

}  // namespace derrick
