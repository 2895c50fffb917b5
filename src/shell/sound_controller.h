// Plays or stops the sound of a named scene object, leaving a playing sound alone.
#pragma once

#include <string_view>

namespace derrick {

class SoundController {
 public:
  static SoundController& Inst();
  // Play the sound of object SName unless it is already playing.
  void SoundPlaying(std::string_view SName);
  // Stop the sound of object SName if it is playing.
  void SoundStop(std::string_view SName);
};

}  // namespace derrick
