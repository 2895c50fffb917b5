// The well site's places, turns and looks, shared by the parts of the scene script.
#pragma once

#include "platform/sprite.h"

namespace derrick::crane3 {

// Where the vehicles wait and where they work (world; the vehicles are top objects).
inline constexpr float kParkX = 3.39f;
inline constexpr float kVehicleY = 2.32f;
inline constexpr float kCraneAtWellX = 1.28f;
inline constexpr float kDiggerAtWellX = 0.49f;
inline constexpr float kDiggerBackX = 0.44f;  // where it comes back to by itself
inline constexpr float kGoneX = 13;           // off to the right
// Wheels turn this far a pass: driving towards the well (to the left), and away from it.
inline constexpr float kForward = 1080, kBackward = -1080;

// The crane's arm: raised while it drives, down over the well.
inline constexpr float kArmDown = 0, kArmUp = -58;
// The crane's bit (local y): deepest in the pilot hole, and where it stops on the way out.
inline constexpr float kBitDeep = -2.3f, kBitOut = -1.9f;
// The digger's rod (local y): fully down in the hole, and raised.
inline constexpr float kRodDown = -1.57f, kRodUp = 4.69f;
// The camera (local y): over the site, and down at the bottom of the hole.
inline constexpr float kCameraUp = 3.18f, kCameraDown = -1.25f;

// The cement truck (local): backed up to the well, and gone.
inline constexpr float kTruckAtWellX = 2.08f, kTruckGoneX = 14, kTruckY = 2.48f;
inline constexpr float kTankTipped = 25;

}  // namespace derrick::crane3
