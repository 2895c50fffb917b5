// The pump jack the player has just built, at work: the crank rocks on the gearbox, the
// pitman it drives rocks the walking beam on its saddle, and the horse head nods, pulling
// the polished rod up out of the wellhead and letting it sink back, with the pump's sound.
// Added to "parts" once the last bolt is tight; every piece it moves is a fitted part
// (its outline, "part"+n+"a"), moved rigidly about the bearing it turns on.
#pragma once

#include <array>

#include "kit/script.h"

namespace derrick {

class MachineAtWork : public Script {
 public:
  void start() override;
  void update() override;

 private:
  struct Piece {
    ObjectId object;
    Vec3 position{};  // where it stood when the machine started
    float angle = 0;
  };
  Piece hold(const char* name);
  static void turn(const Piece& p, Vec3 about, float degrees, Vec3 shift = {0, 0, 0});
  // The beam's angle at which the pitman, its length unchanged, reaches the crank pin.
  float beamAngleFor(Vec3 pin) const;

  std::array<Piece, 3> crank_{}, beam_{};
  Piece pitman_, rod_;
  float crankTurned_ = 0;  // degrees from where it was fitted
  float beamAngle_ = 0;
  float t_ = 0;
};

}  // namespace derrick
