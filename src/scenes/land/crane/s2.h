// Scene 3, the well site. Two machines work it in turn, driven with hold buttons: the
// drilling crane drives to the well, lowers its arm and drills the pilot hole; the digger
// drives in and digs the big hole. A cement truck backs up and pours the concrete, the
// digger comes back by itself and digs the cement hole, the button panel slides away and
// two pipes are dragged into the well, where the land trigger handler lowers them. "next"
// loads the machine assembly.
//
// Every button acts while it is held: a press starts or resumes a motion, a release pauses
// it, and the motion's completion moves the scene on. V is the vehicle of the phase:
// "driller" while the crane works (GameManager::cranesCheck), "digger" after. A button can
// be pressed while its sprite button and its collider are both on; its ButtonLook shows it
// at full strength then, and dimmed to half otherwise.
//
// What the scene waits for, for the idle hint: the button that moves the work on (right,
// down, the drill or pour button), then each pipe carried to the well, then "next".
#pragma once

#include "platform/object_id.h"
#include "shell/scene_script.h"

namespace derrick {

class s2 : public SceneScript {
 public:
  // Both live for the whole process and are set afresh whenever the scene is entered. The
  // land trigger handler reads them and clears holeCheck.
  static inline bool holeCheck =
      true;  // the dig button is held and this press has not grown the hole yet
  static inline int cementTanker =
      1;  // 1 pilot and big hole, 2 cement truck, 3 cement hole, 4 pipes
  // The digger's rod is being pushed down (its button held): the crusher turns in the
  // ground only then, and stands still once the button is let go.
  static inline bool digging = false;

  ObjectId drillCrane;  // the drilling crane, hidden once it has left
  ObjectId digCrane;    // the digger, shown when the crane has left
  ObjectId hole;        // the pilot hole, hidden once the digger has dug

  void configure(FieldReader& f) override;
  void awake() override;
  void start() override;
  void update() override;
  const MethodTable& methods() const override;

  // Driving, either vehicle.
  void drillStops();
  void RightBtn();
  void RightUp();
  void drillerCraneRight();
  void LeftBtn();
  void LeftUp();
  void drillerCraneLeft();
  // The crane's arm and drill, the digger's rod.
  void DownBtn();
  void DownUp();
  void DownBtnCheck();
  void UpBtn();
  void UpUp();
  void BtnDown();
  void BtnUp();
  void stopRot();
  void craneOut();
  void diggingCrane();
  void diggerOut();
  // The cement truck, the digger's return, the pipes.
  void mixerIn();
  void pourCement();
  void pouringCement();
  void fillingDone();
  void moveTruck();
  void diggingCraneIn();
  void diggerStops();
  void showPipes();
  void dragPipes();
  void next();

 private:
  static bool cranePhase();
  static const char* vehicle();  // V
  static void stopVehicle(void (*onTweens)(GameObject&));
  static void spinTires(float z, float time, float delay = 0);
  static void spinTyres(float z);
  static void stopTyres();
  void showWayBack();
  void hidePilotHole();
  void stopCrusher();

  void pourBtnDown();
  void drillBtnDown();

  bool driving_ = false;       // between the vehicle's stop and its arrival at the well
  bool wayBackShown_ = false;  // the way-back button is shown usable
  int pipeOffered_ = 0;  // the pipe the idle hint was last told about, until it is taken
};

}  // namespace derrick
