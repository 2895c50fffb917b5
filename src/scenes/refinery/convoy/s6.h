// Scene 7, the tanker convoy: the filled tanker drives onto a two-lane road, the lane panel
// slides in and the camera carries the tanker towards the factory for 20 s while cars come
// the other way in both lanes. A car touching the tanker (s6_col) ends the attempt with
// "replay"; reaching the factory clears the road and brings "next".
//
// For the child: a blinking sign at the far end of a lane tells of a car coming in it
// before the car is on screen, and the lane button that takes the tanker out of its way
// glows urgently; the idle hint presses that button, at once while the car is near (or
// "next", or "replay"). Only the button of the other lane can be used; the one of the
// tanker's own lane is dimmed. A bump shows: the car bounces back, the tanker jolts, a bonk
// pops where they met, the stopped traffic stays where it stood, and "replay" comes once
// the bump has played out.
#pragma once

#include <array>

#include "platform/layout_fields.h"
#include "platform/object_id.h"
#include "shell/scene_script.h"

namespace derrick {

class s6 : public SceneScript {
 public:
  // Car templates: car1, car2 for the lower lane, car3, car4 for the upper one.
  PrefabRef car1, car2, car3, car4;
  // The newest copy made from each template.
  ObjectId tempCar1, tempCar2, tempCar3, tempCar4;
  // Copies made so far in this run of the program; a replay carries on counting.
  static inline int car1Count = 0;  // lower lane, named "car"+n
  static inline int car2Count = 0;  // upper lane, named "car_"+n

  void configure(FieldReader& f) override;
  void start() override;
  void update() override;
  const MethodTable& methods() const override;

  void stopTanker();
  void shwControllers();
  void DownBtn();
  void UpBtn();
  void factoryArea();
  void shwnext();
  // The crash, after s6_col has frozen the road: end the traffic, clear it, offer "replay".
  void stopAll();
  void showReplay();
  // What a child sees of the crash, before the car goes: its picture bounces back.
  static void showBump(GameObject& tanker, GameObject& car);
  void tapReplay();
  void next();

  // The two traffic sequences; each starts two successors of its own.
  Sequence Car1();
  Sequence Car2();

 private:
  enum class Lane { Lower, Upper };
  enum class Phase { DrivingIn, Travelling, Arrived, Crashed };
  // A car on the road, or one a sequence is about to make (reckoned as if it were already
  // on its way, further out).
  struct Coming {
    bool used = false;
    ObjectId car;  // none while it is still to come
    Lane lane = Lane::Lower;
    double madeAt = 0;  // when it is (or was) made
    float from = 0;     // where it is made (world x)
    float speed = 0;    // units a second, towards the road's start (smaller x)
  };
  void makeCar(const PrefabRef& templ, ObjectId& newest, Lane lane);
  void startTireSpin();
  void stopTires();
  // A sequence will make a copy of templ in this many seconds.
  void announceCar(const PrefabRef& templ, Lane lane, double seconds);
  static float speedFrom(float x, Lane lane);
  // Seconds until the car reaches the tanker's front (below 0 once it is level or past).
  float secondsToTanker(const Coming& c, const GameObject& tanker, float tankerSpeed) const;
  float whereNow(const Coming& c) const;
  void lookAhead();
  void warnLanes(bool upper, bool lower, const char* button);
  void showLaneButtons(bool tankerUpper);
  void parkTraffic();

  Phase phase_ = Phase::DrivingIn;
  std::array<Coming, 16> road_{};
  float lastTankerX_ = 0;
  bool tankerSeen_ = false;
  const char* awaited_ = nullptr;
  bool awaitedNow_ = false;
};

}  // namespace derrick
