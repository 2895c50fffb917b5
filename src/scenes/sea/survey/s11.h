// Scene 12, the sea signal survey: the survey ship sails to its spot above three sensors on
// the sea bed; the player switches the survey "on" and a row of five bars runs over each
// sensor in turn. Then the ship's screen shows the final signal (bars that fill up and
// flicker), sound waves run down through the sea to the oil under the sea bed, and the
// camera glides back and zooms out over it all before "next" springs up.
//
// All timing after the switch is done by timed sequences; fluctuation and signalFinal run
// until the scene is left. This script sits outside both display groups, so hiding the
// sweeping display does not end its sequences.
//
// What the scene waits for, for the idle hint: the switch once the ship is there, then
// "next" at the end; nothing while the ship sails or the signal runs.
#pragma once

#include "platform/object_id.h"
#include "platform/sequence.h"
#include "shell/scene_script.h"

namespace derrick {

class s11 : public SceneScript {
 public:
  // The sweeping display's offset, for the whole process; the switch puts it back to 0.
  static inline float nailPosX = 0;

  int checkFreq = 0;  // sweeps finished
  ObjectId signal1;   // the sweeping display's group
  ObjectId signal2;   // the final signal's group
  float camZoomOut = 0;

  void configure(FieldReader& f) override;
  void start() override;
  void update() override;
  const MethodTable& methods() const override;

  void shwBtn();
  void onBtn();
  void next();

 private:
  Sequence showFreq();
  Sequence vanFreq();
  Sequence fluctuation();
  Sequence signalFinal();
  Sequence CamZoomOut();
};

}  // namespace derrick
