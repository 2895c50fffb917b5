// Scene 11, the ship passage: the camera sails a fixed way across the sea with the ship
// riding along; two lane buttons put the ship in the upper or the lower lane to pass the
// rocks. A rock touched (s10_col) ends the run with "replay"; the end of the way brings
// the task-complete burst and "next".
//
// What the scene waits for, for the idle hint: while sailing, the lane button that takes
// the ship out of the way of the next rock in its lane (nothing while the lane ahead is
// free), shown at once from the moment the rock's sign goes up; at the end, "next"; after
// a crash, "replay". A rock in the ship's lane gets a blinking sign over it, and that lane
// button an urgent glow, well before the ship is there; only the button of the other lane
// can be used. A bump shows: the ship jolts, a bonk pops where they met, the rock stays,
// and "replay" comes once the bump has played out.
#pragma once

#include <vector>

#include "shell/scene_script.h"

namespace derrick {

class s10 : public SceneScript {
 public:
  void start() override;
  void update() override;
  const MethodTable& methods() const override;

  void DownBtn();
  void UpBtn();
  void stopShip();
  void shwnext();
  void btnEffect();
  // The crash, after s10_col has stopped the journey: only the way back in is offered.
  void stopAll();
  void showReplay();
  // What a child sees of the crash, before the rock goes: its picture stays where it was.
  static void showBump(GameObject& ship, GameObject& rock);
  void tapReplay();
  void next();

 private:
  enum class Phase { Sailing, Arrived, Crashed };
  // The next rock in the ship's lane that it has not passed, or none.
  GameObject* rockAhead() const;
  // The lane button the player should press now, or none while the lane ahead is free.
  const char* laneButtonNeeded() const;
  void warn(GameObject* rock, const char* button);
  void showLaneButtons(bool shipUpper);

  Phase phase_ = Phase::Sailing;
  std::vector<ObjectId> rocks_;
  const char* awaited_ = nullptr;
  bool awaitedNow_ = false;
};

}  // namespace derrick
