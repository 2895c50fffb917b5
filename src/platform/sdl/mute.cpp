/*
 * The stored integer decides: zero is audible, anything else muted. Toggling reads it, not the
 * device, then passes the new state to both.
 */
#include "platform/sdl/mute.h"

#include "platform/audio.h"
#include "platform/settings.h"

namespace derrick {

bool applyStoredMute(const Settings& settings, AudioDevice& audio) {
  bool muted = settings.getInt(kMutedKey) != 0;
  audio.setMuted(muted);
  return muted;
}

bool toggleMute(Settings& settings, AudioDevice& audio) {
  bool muted = settings.getInt(kMutedKey) == 0;
  settings.setInt(kMutedKey, muted ? 1 : 0);  // stored off the frame thread
  audio.setMuted(muted);
  return muted;
}

}  // namespace derrick
