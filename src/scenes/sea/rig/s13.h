// Scene 14, the rig refit. The player mends the rig's machine in five rounds of one gesture
// each: the wrench loosens the three rusty clamps (each drops away), five worn parts are
// tapped off, five new parts are carried onto their places, three new screws go into the
// clamps' holes and the wrench comes back to tighten them. Then the wrench leaves, the
// machine runs and "next" loads the offshore loading.
//
// The bolt holes are the places of the table below (the wrench in the first and last round,
// the screws in the fourth); the clamps "part1" ... "part3" and the holes "col1" ... "col3"
// carry the trigger handler (s13_col), which calls wrenchRotate, screwsFixing and nextPartIn
// here; a new part fitted by its drag (s13_drag) calls nextPartIn as well.
//
// What the scene waits for, for the idle hint: the wrench carried to the current bolt, the
// current worn part tapped, the current new part carried to its outline, the current screw
// carried to its hole, then "next".
#pragma once

#include "platform/math.h"
#include "shell/scene_script.h"

namespace derrick {

class s13 : public SceneScript {
 public:
  // The counters of the five rounds, shared with s13_col and s13_drag. They live for the
  // whole process and each visit starts them afresh.
  static inline int screwCheck = 0;  // the bolt being loosened (1 ... 3; 4 ends the round)
  static inline int newParts = 1;    // the new part "part"+n+n being fitted (1 ... 5; 6 ends it)
  static inline int screwCount = 0;  // the screw being put in (1 ... 3; 4 ends it)
  static inline int screwTight = 0;  // the screw being tightened (1 ... 3; 4 ends it)

  // The three bolt holes (local positions), hole k at index k - 1.
  static constexpr Vec3 kHoles[3] = {{-2.87f, 1.13f, 0}, {1.6f, 1.14f, 0}, {0.02f, -0.17f, 0}};

  int nextBtn = 3;  // the worn part on offer (4 ... 8; 9 ends the round)

  void start() override;
  void update() override;
  const MethodTable& methods() const override;

  // The clamps.
  void dragWrench();
  void wrenchRotate();
  void wrenchStops();
  void wrenchPos();
  void taskComp();
  // The worn parts.
  void firstPart();
  void tapParts(int num);
  // The new parts and the screws.
  void dragNewParts();
  void nextPartIn();
  void screwFixed();
  void dragScrews();
  // Tightening.
  void dragWrenchAgain();
  void screwsFixing();
  void wrenchStopsA();
  void wrenchRePos();
  void shwnext();
  void next();

 private:
  void offerWrench();
  void shakeWrench(const char* stops);
  void wrenchBack(const char* then);
  void machineRuns();
};

}  // namespace derrick
