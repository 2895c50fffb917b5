// A stand-in for the scene scripts that are still to come, for play fixtures that test a
// drag or a trigger handler on its own: it offers the operations those companions call and
// writes "stand-in heard NAME" to the debug log for each, so a fixture can check the call.
// It is built into derrick_stand_ins (the game with the test stand-ins) and the unit tests.
#include <string>

#include "kit/script.h"
#include "platform/component_registry.h"

namespace derrick::testing {

class SceneStandIn : public Script {
 public:
  const MethodTable& methods() const override {
    static const auto table = MethodTable::of<SceneStandIn>({
        {"shwPart", &SceneStandIn::heard<kShwPart>},
        {"wrenchPos", &SceneStandIn::heard<kWrenchPos>},
        {"dragPipes", &SceneStandIn::heard<kDragPipes>},
        {"nextPartIn", &SceneStandIn::heard<kNextPartIn>},
        {"drillDown", &SceneStandIn::heard<kDrillDown>},
        {"showHammer", &SceneStandIn::heard<kShowHammer>},
        {"hamerOut", &SceneStandIn::heard<kHamerOut>},
        {"insertPipe", &SceneStandIn::heard<kInsertPipe>},
        {"pipeMoves", &SceneStandIn::heard<kPipeMoves>},
    });
    return table;
  }

 private:
  static constexpr char kShwPart[] = "shwPart";
  static constexpr char kWrenchPos[] = "wrenchPos";
  static constexpr char kDragPipes[] = "dragPipes";
  static constexpr char kNextPartIn[] = "nextPartIn";
  static constexpr char kDrillDown[] = "drillDown";
  static constexpr char kShowHammer[] = "showHammer";
  static constexpr char kHamerOut[] = "hamerOut";
  static constexpr char kInsertPipe[] = "insertPipe";
  static constexpr char kPipeMoves[] = "pipeMoves";
  template <const char* Name>
  void heard() {
    log(std::string("stand-in heard ") + Name);
  }
};

DERRICK_COMPONENT(SceneStandIn);

}  // namespace derrick::testing
