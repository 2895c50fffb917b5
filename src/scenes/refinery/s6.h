// Scene 7, the tanker convoy: the filled tanker drives onto a two-lane road, the lane panel
// slides in and the camera carries the tanker towards the factory for 20 s while cars come
// the other way in both lanes. A car touching the tanker (s6_col) ends the attempt with
// "replay"; reaching the factory clears the road and brings "next".
#pragma once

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
  void update() override { beginFrame(); }
  const MethodTable& methods() const override;

  void stopTanker();
  void shwControllers();
  void DownBtn();
  void UpBtn();
  void factoryArea();
  void shwnext();
  // The crash, after s6_col has frozen the road: end the traffic, clear it, offer "replay".
  void stopAll();
  void tapReplay();
  void next();

  // The two traffic sequences; each starts two successors of its own.
  Sequence Car1();
  Sequence Car2();

 private:
  enum class Lane { Lower, Upper };
  void makeCar(const PrefabRef& templ, ObjectId& newest, Lane lane);
  void startTireSpin();
  void stopTires();
};

}  // namespace derrick
