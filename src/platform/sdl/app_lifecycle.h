// The app going to the background and coming back (a phone call, the home button, the
// window minimised): game time stops, sound pauses, settings are saved at once (the system
// may end a background app without another word), and on return everything goes on from
// where it stopped, without a jump.
#pragma once

#include <optional>

namespace derrick {

class AudioDevice;
class Engine;

class AppLifecycle {
 public:
  static constexpr float kResumeFrame = 1.0f / 60;

  AppLifecycle(Engine& engine, AudioDevice& audio) : engine_(engine), audio_(audio) {}
  void enterBackground();
  void enterForeground();
  bool inBackground() const { return background_; }

  // The game time of a frame that took `wallSeconds` of real time: none in the background;
  // the first frame back counts one short frame, whatever time passed away.
  std::optional<float> frameTime(double wallSeconds);

 private:
  Engine& engine_;
  AudioDevice& audio_;
  bool background_ = false;
  bool resumed_ = false;
};

}  // namespace derrick
