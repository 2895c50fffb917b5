// The first land scene: the player drills six survey holes, sets a nail in each and
// hammers it in, then connects six wires, switches the survey on and watches the signal
// sweep from nail to nail before the camera zooms out over the whole site.
//
// The site is two screens wide; the camera looks at the left half (x = -4.8) or the right
// half (x = 4.8). Holes 1 to 4 and their nails lie on the left, 5 and 6 on the right. The
// trigger handler on the current hole calls drillDown, showHammer and hamerOut here.
#pragma once

#include "platform/object_id.h"
#include "platform/sequence.h"
#include "shell/scene_script.h"

namespace derrick {

class s1 : public SceneScript {
 public:
  // Offsets of the current hole, nail and hammer point; they live for the whole process
  // and the scene's start puts them back to the first hole.
  static inline float positionSet = 0;    // the drill snaps to x = -8.17 - positionSet
  static inline float drillPosY = 0.07f;  // the drill sinks to y = drillPosY + 1.19
  static inline float nailPosX = 0;       // the nail x offset
  static inline float hammerPosX = 0;     // the hammer strikes at x = -9.22 - hammerPosX
  static inline float nailPosY = 0.1f;

  // The first hole's offsets step by these after each hole, nail and hammer point.
  static constexpr float kHoleStep = 2.45f;
  static constexpr float kNailStep = 2.4491f;
  static constexpr float kHammerStep = 2.42f;

  bool drillCheck = false;      // the drill is working the current hole
  bool nailPosYCheck = false;   // the hammer is driving the current nail
  bool firtBatchWires = false;  // four wires are in and the camera went right
  bool secBatchWires = false;   // all six are in and the switch is on offer
  ObjectId landFreq;            // the display that sweeps and hops along the site
  ObjectId vanFreqCheck;        // the final signal, shown when the sweeps are done

  void configure(FieldReader& f) override;
  void start() override;
  void update() override;
  const MethodTable& methods() const override;

  // Drilling.
  void dragDrill();
  void moveDrill();
  void dragAgian();
  void drillDown();
  void camRePos();
  // Nails and the hammer.
  void shwNail();
  void dragNail();
  void moveNail();
  void dragNailAgain();
  void showHammer();
  void dragHammer();
  void hamerOut();
  void nailDown();
  void shwNextNail();
  void camPosAfterNails();
  // Wires and the survey.
  void showWires();
  void dragWires();
  void wiresRemaining();
  void dragWiresAgain();
  void onBtn();
  void camPos();
  void shwWaves();
  void next();

 private:
  void offerDrill(int hole);
  void offerNail(int nail);
  void drillStep();
  void nailStep();
  void stopHammer();
  void wireSteps();
  void offerWire(int wire);
  void awaitNextWire();

  Sequence CamZoomOut();

  int wiresConnected_ = 0;  // outlines under "wires" when last counted
};

}  // namespace derrick
