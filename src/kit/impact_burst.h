// The "bonk" of a bump (prefabs/bonk.json): where two things met, a comic star pops up,
// turns a little and fades, while a puff of dust and little stars flies off its child's
// particle effect. Nothing to touch: it has no collider.
//
//   ImpactBurst::at("bonk", contact);
#pragma once

#include <string_view>

#include "kit/script.h"

namespace derrick {

class ImpactBurst : public Script {
 public:
  static constexpr float kLength = 0.8f;  // seconds from the pop to gone

  // The burst of the named bonk at a world point (its own depth kept).
  static void at(std::string_view name, const Vec3& point);
  void burst(const Vec3& point);
  bool bursting() const { return t_ >= 0; }

  // The star pops up past its size: its art is made that large before any bump.
  float growth(const GameObject& drawn) const override;

  void start() override;
  void update() override;

 private:
  void pose(float t);
  float t_ = -1;  // seconds since the pop; below 0 while idle
};

}  // namespace derrick
