/*
 * Two flags gate game time: repeated switches are ignored, and the first frame time asked for
 * after a return is kResumeFrame, whatever the wall clock says.
 */
#include "platform/sdl/app_lifecycle.h"

#include "platform/audio.h"
#include "platform/engine.h"

namespace derrick {

void AppLifecycle::enterBackground() {
  if (background_) return;
  background_ = true;
  audio_.setPaused(true);
  engine_.settings().save();
}

void AppLifecycle::enterForeground() {
  if (!background_) return;
  background_ = false;
  resumed_ = true;
  audio_.setPaused(false);
}

std::optional<float> AppLifecycle::frameTime(double wallSeconds) {
  if (background_) return std::nullopt;
  if (resumed_) {
    resumed_ = false;
    return kResumeFrame;
  }
  // A clock that stepped back counts as zero time.
  return static_cast<float>(wallSeconds < 0 ? 0 : wallSeconds);
}

}  // namespace derrick
