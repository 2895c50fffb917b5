// What one land scene does when a tool or part reaches one of its target volumes. The land
// chapter's volumes all carry the same component (CollisionScript); each land scene keeps
// its own rules in its room and registers them for its build index, so the volume only
// dispatches and no scene reads another scene's counters.
//
//   class CraneTriggers : public LandTriggers { void entered(CollisionScript&, GameObject&)
//   override; }; DERRICK_LAND_TRIGGERS(kLandCraneScene, CraneTriggers);
//
// The rules keep no state of their own: the counters live in GameManager and in the scene
// script's statics. One instance a scene lives for the whole process. They speak the
// scripts' vocabulary (find, moveTo, playSound, ...).
#pragma once

#include "kit/script.h"

namespace derrick {

class CollisionScript;

class LandTriggers : protected Actions {
 public:
  virtual ~LandTriggers() = default;
  // An object entered the volume / stayed in it this physics step.
  virtual void entered(CollisionScript& /*volume*/, GameObject& /*other*/) {}
  virtual void stayed(CollisionScript& /*volume*/, GameObject& /*other*/) {}
  // The volume's own operations: follow-ups the rules asked for by name (tween completions
  // and delayed calls addressed to the volume).
  virtual void moveDown(CollisionScript& /*volume*/) {}
  virtual void camMove(CollisionScript& /*volume*/) {}
  virtual void counterCheck(CollisionScript& /*volume*/) {}
  virtual void stopWrench(CollisionScript& /*volume*/) {}

  // The rules of the scene with that build index; null for a scene without land volumes.
  static LandTriggers* forScene(int buildIndex);
  // Registers the rules of a scene once (DERRICK_LAND_TRIGGERS); a second registration for
  // the same scene is refused.
  static bool add(int buildIndex, LandTriggers& rules);
};

#define DERRICK_LAND_TRIGGERS(scene, Rules)                             \
  [[maybe_unused]] static const bool derrickLandTriggers_##Rules = [] { \
    static Rules rules;                                                 \
    return ::derrick::LandTriggers::add(::derrick::scene, rules);       \
  }()

}  // namespace derrick
