// The grown-up check's panel: the sum, three answer boxes, ten big number keys, an erase key
// and a back key, laid out in the overlay's frame (125 px to the unit on a 1200 x 800 screen,
// so every key is over 100 px across). It shows the state of a GrownUpGate: a wrong answer
// says so and brings a fresh sum; while the gate is locked the keys are dimmed and take no
// taps, and the message counts down. The owner hears when the answer was right or the
// grown-up went back.
//
//   GameObject& check = makeGrownUpCheck(root, gate, 950);
//   check.get<GrownUpCheckPanel>()->passed = [this] { ... };
#pragma once

#include <functional>
#include <vector>

#include "platform/component.h"
#include "platform/object_id.h"
#include "shell/grown_up_gate.h"

namespace derrick {

class GrownUpCheckPanel : public Component {
 public:
  GrownUpGate* gate = nullptr;
  std::function<void()> passed, back;

  const MethodTable& methods() const override;
  void update() override;

  // Keys 1 to 9 send their digit and the 0 key sends 10: a button's number 0 means none.
  void key(int number);
  void erase();
  void goBack();

 private:
  friend GameObject& makeGrownUpCheck(GameObject&, GrownUpGate&, int);
  enum class Note { Hint, Wrong };
  void show();

  ObjectId question_, message_;
  std::vector<ObjectId> digits_, keys_;
  Note note_ = Note::Hint;
  bool locked_ = false;
  int shownWait_ = -1;
};

// The panel under parent, with a fresh sum asked of the gate.
GameObject& makeGrownUpCheck(GameObject& parent, GrownUpGate& gate, int order);

}  // namespace derrick
