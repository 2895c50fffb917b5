// The loading bar: a panel with a sliced bar whose width grows with frame time, and the one
// interstitial ad it asks for. The selection scene, load_controller and the scene scripts
// that open under a bar all run this same step from their per-frame operation.
//
//   LoadingBar bar;                      // Obj and bar come from the owner's layout fields
//   void start() override { bar.begin(); }
//   void update() override { beginFrame(); bar.step(LoadingBar::Variant::SceneStart); }
#pragma once

#include <functional>

#include "platform/object_id.h"

namespace derrick {

class FieldReader;

class LoadingBar {
 public:
  // Selection: the owner's end actions ask for the interstitial when the bar is full.
  // SceneStart: the interstitial goes out once, when the width first reaches the threshold.
  enum class Variant { Selection, SceneStart };

  static constexpr float kGrowthPerSecond = 0.5f;
  static constexpr float kHeight = 0.28f;
  static constexpr float kFullWidth = 1.8f;
  static constexpr float kInterstitialWidth = 0.9f;

  bool isOk = false;     // the bar is running
  ObjectId Obj;          // the loading panel
  ObjectId bar;          // the sliced bar sprite
  bool onetime = false;  // the interstitial of this visit has been asked for

  // Reads the layout fields "Obj" and "bar" of the owner.
  void configure(FieldReader& f);
  // The scene-start way in: show the panel and run.
  void begin();
  // One step of the bar; does nothing while it is not running. endActions run when the bar
  // is found full, before the panel is hidden.
  void step(Variant variant, const std::function<void()>& endActions = {});

  float width() const;
  void setWidth(float w);
};

}  // namespace derrick
