#include "shell/sound_controller.h"

#include "kit/script.h"

namespace derrick {

SoundController& SoundController::Inst() {
  static SoundController instance;
  return instance;
}

// Both look the object up again for the second action: the first lookup may be the last
// thing that finds it.
void SoundController::SoundPlaying(std::string_view SName) {
  if (!Script::need<SoundSource>(Script::find(SName), "sound source").isPlaying())
    Script::need<SoundSource>(Script::find(SName), "sound source").play();
}

void SoundController::SoundStop(std::string_view SName) {
  if (Script::need<SoundSource>(Script::find(SName), "sound source").isPlaying())
    Script::need<SoundSource>(Script::find(SName), "sound source").stop();
}

}  // namespace derrick
