// An endlessly scrolling background: the shared material's texture offset runs with game
// time, with the particle effects "collision" and "partical1" playing in front. The
// material is shared with every object drawn with it, so the offset found at the start goes
// back when the component is disabled or its object goes (a scene change included).
#pragma once

#include "kit/script.h"

namespace derrick {

class bgScrollling : public Script {
 public:
  float speed = 0;
  Vec2 savedOffset{};

  void start() override;
  void update() override;
  void onDisable() override { restore(); }
  void onDestroy() override { restore(); }
  void configure(FieldReader& f) override;

 private:
  Vec2& offsetOf() const;
  void restore();
  bool saved_ = false;
};

}  // namespace derrick
