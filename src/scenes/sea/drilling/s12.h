// Scene 13, offshore drilling: the drilling ship arrives under the loading bar; the player
// carries the casing pipe from the supply barge onto the ship and it sinks to the sea bed;
// a panel bounces in and its button, held, drives the drill rod down into the sea bed with
// the camera following (letting go pauses it). At the bottom the panel leaves, the rod
// rises back out and two pipes are carried over one after the other, each sinking into the
// well; then the camera glides back and zooms out, and "next" leads on to the rig.
//
// The trigger handler (s12_col) on the ship's drop zone calls insertPipe and pipeMoves
// here; the one on the hole grows the hole while the drill head is in it.
//
// What the scene waits for, for the idle hint: the casing pipe carried to the ship, the
// drill button (again after a release), each pipe carried to the ship, and "next".
#pragma once

#include "platform/sequence.h"
#include "shell/loading_bar.h"
#include "shell/scene_script.h"

namespace derrick {

class s12 : public SceneScript {
 public:
  // Set by a press of the drill button until the hole has taken that press.
  static inline bool holeCheck = false;

  LoadingBar loading;  // Obj, bar, isOk and onetime of the loading panel

  void configure(FieldReader& f) override { loading.configure(f); }
  void start() override;
  void update() override;
  const MethodTable& methods() const override;

  void shwPipe();
  void dragPipe();
  void insertPipe();
  void shwController();
  void shwBtn();
  void BtnDown();
  void BtnUp();
  void stopDigging();
  void camPos();
  void stopCrusher();
  void dragPipes();
  void pipeMoves();
  void dragPipesAgain();
  void next();

 private:
  // The depth the current pipe sinks to: the first goes deep, the second stops above it.
  static float wellDepthOf(int pipe);
  Sequence CamZoomOut();
};

}  // namespace derrick
