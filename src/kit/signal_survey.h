// The signal survey of the land and the sea site, as the player watches it once the survey
// is switched on: the display "signal" sweeps its five bars ("1" .. "5") over each sensor
// in turn, stepping on to the next one after a sweep; after the last sweep the sweeping
// display's group is hidden and the final signal's group shown, whose bars fill up and
// flicker while the waves ("wave1" .. "wave5") run down into the ground, for ever.
//
// The scene adds it to its own object at run time, outside both display groups (hiding a
// group would end what runs on it), and hears when the final signal shows:
//
//   addComponent<SignalSurvey>(object()).run({.sweeps = 3, .firstX = -8.48f, .step = 2.23f,
//       .y = 1.5f, .sweepSound = "sonar", .sweeping = signal1, .final = signal2,
//       .done = [this] { startSequence(zoomOutTo({0, 0}, 6.2f, ...)); }});
//
// Its log lines: "end" after each sweep, "check finish" after the last, "end2" once the
// final bars are full.
#pragma once

#include <functional>
#include <string>

#include "kit/script.h"
#include "platform/object_id.h"

namespace derrick {

class SignalSurvey : public Script {
 public:
  struct Plan {
    int sweeps = 1;
    // The display's place (local x) over the first sensor and the step to the next; the
    // first sweep runs where the layout put it.
    float firstX = 0, step = 0;
    float y = 0;             // the display's local height over every sensor
    std::string sweepSound;  // heard as each sweep begins; none if empty
    ObjectId sweeping;       // the sweeping display's group
    ObjectId final;          // the final signal's group
    std::function<void()> done;
  };

  void run(Plan plan);

 private:
  Sequence sweep();
  Sequence finalBars();
  Sequence flicker();
  Sequence waves();

  Plan plan_;
  int swept_ = 0;
  float offset_ = 0;  // how far the display has stepped from the first sensor
};

}  // namespace derrick
