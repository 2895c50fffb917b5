// Scene 12, the sea signal survey: the survey ship sails to its spot above three sensors on
// the sea bed; the player switches the survey "on" and a row of five bars runs over each
// sensor in turn. Then the ship's screen shows the final signal (bars that fill up and
// flicker), sound waves run down through the sea to the oil under the sea bed, and the
// camera glides back and zooms out over it all before "next" springs up.
//
// All timing after the switch is done by the kit's signal survey, whose final signal runs
// until the scene is left. This script sits outside both display groups, so hiding the
// sweeping display does not end the survey.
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
  ObjectId signal1;  // the sweeping display's group
  ObjectId signal2;  // the final signal's group

  void configure(FieldReader& f) override;
  void start() override;
  void update() override;
  const MethodTable& methods() const override;

  void shwBtn();
  void onBtn();
  void next();

 private:
  Sequence CamZoomOut();
  static void markTheOil();
};

}  // namespace derrick
