// A game component with timed sequences and delayed calls: the base of every scene script,
// drag component, effect component and trigger handler.
//
// The sequences belong to the instance: they end when it is removed, when its object is
// hidden or destroyed, or when stopAllSequences() is called.
//
//   class Blink : public Behaviour {
//     void start() override { startSequence(run()); }
//     Sequence run() { co_await wait(1); ... }
//   };
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/component.h"
#include "platform/sequence.h"
#include "platform/source_location.h"

namespace derrick {

class Behaviour : public Component {
 public:
  ~Behaviour() override;

  // Runs the sequence at once up to its first wait.
  void startSequence(Sequence sequence);
  void stopAllSequences();
  bool hasSequences() const { return !sequences_.empty(); }
  // Resumes the sequences that are due; false once none is left.
  bool runDueSequences(double now, uint64_t frame);

  // Delayed call of one of this component's own operations; a name it does not have is a
  // fault of the line that asked, at once.
  void callLater(std::string_view method, double delay,
                 SourceLocation at = SourceLocation::current());

 protected:
  void objectHidden() override { stopAllSequences(); }

 private:
  void sweep();
  std::vector<std::unique_ptr<Sequence>> sequences_;
  int resuming_ = 0;
  bool stopRequested_ = false;
};

}  // namespace derrick
