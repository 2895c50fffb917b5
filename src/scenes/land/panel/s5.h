// Scene 6, the last land scene: a drilling vehicle drives in and the player holds the down
// button to push its rod into the ground (the first hole), then the left button to swing
// the head sideways and down (the second). The vehicle leaves, a control panel drops in
// and its ten switches are tapped in order; the pump springs up and "on" starts it. The
// camera pulls back over the whole site, moves in on the loading place, a tanker is
// filled at the valve, and a second pull-back ends the scene with "next", which may offer
// the rate-us box (RateUs) before the way on ("continue").
//
// The site is two screens wide: the drilling on the right half (camera x 4.8), the pump and
// the loading place on the left (x -4.8). The land trigger handler on "col1" and "col2"
// grows the holes while the head stands in them, once per press (holeCheck).
//
// What the scene waits for, for the idle hint: the hold button of the hole being dug, the
// switch offered, "on", the valve, "next", then "no" in the box or "continue"; nothing
// while the vehicle, the panel, the head or the camera move by themselves.
#pragma once

#include "platform/object_id.h"
#include "platform/sequence.h"
#include "shell/scene_script.h"

namespace derrick {

class s5 : public SceneScript {
 public:
  // A dig button is held and the trigger handler has not yet run this press's hole step.
  // It outlives the visit: the first visit starts with it set.
  static inline bool holeCheck = true;
  // A dig button is held: the head turns in the ground only then, and stands still once
  // the button is let go. Set afresh on every visit.
  static inline bool digging = false;

  int btnNumber = 1;    // the panel switch offered now, 1..10; 11 once all are on
  float camZoomIn = 0;  // frame time summed in the move in (size 6.3 - this)
  int camChecking = 0;  // pull-backs finished: after the first the camera moves in
  ObjectId rateUsBox;   // the rate-us box
  ObjectId nextButton;  // the way on once the box is closed or skipped ("continue")

  void configure(FieldReader& f) override;
  void start() override;
  void update() override;
  const MethodTable& methods() const override;

  // The machine and the drilling vehicle.
  void drillStops();
  void DownBtn();
  void DownUp();
  void DownBtnCheck();
  void LeftBtn();
  void LeftUp();
  void LeftBtnCheck();
  void rePos();
  void moveOut();
  void diggerOut();
  // The control panel and the pump.
  void machineStops();
  void shwPopUp();
  void Btns();
  void tapBtn(int n);
  void shwPump();
  void shwBtn();
  void onBtn();
  // The zooms, the tanker and the way on.
  void shwTanker();
  void showValve();
  void tapValve();
  void pourOil();
  void stopFilling();
  void camZoomsOut();
  void showRateUs();
  void next();

 private:
  void stopDrilling();
  void stopHead();
  void spinTyres(float z);
  void spinTires(float z);
  // A random one of "hit1".."hit3", played where the action was.
  void randomHitBurstAt(const char* place);
  Camera& siteCamera();

  Sequence CamZoomOut();
  Sequence CamZoomIn();
};

}  // namespace derrick
