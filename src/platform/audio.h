// Sound sources and the audio device behind them.
//
// A source keeps its own playing state: a clip plays for its length unless it loops, so
// is-playing is the same with or without a device (headless, or a machine without sound).
// The device only makes it heard.
#pragma once

#include <cstdint>
#include <string>

#include "platform/component.h"

namespace derrick {

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void play(uint64_t voice, const std::string& clip, bool loop, float volume) = 0;
  // The music: played from its file as it goes, not decoded whole; one at a time.
  virtual void playStreamed(uint64_t voice, const std::string& clip, bool loop, float volume) {
    play(voice, clip, loop, volume);
  }
  virtual void stop(uint64_t voice) = 0;
  virtual void oneShot(const std::string& clip, float volume) = 0;
  virtual void setPaused(bool paused) = 0;
  virtual void setMuted(bool muted) = 0;
  // A scene has ended and its objects are gone: what nothing plays any more may be let go.
  virtual void sceneEnded() {}
  // Sound files that could not be read until now may have arrived: they are tried again.
  virtual void filesArrived() {}
};

// Silent: keeps nothing, plays nothing.
class SilentAudio : public AudioDevice {
 public:
  void play(uint64_t, const std::string&, bool, float) override {}
  void stop(uint64_t) override {}
  void oneShot(const std::string&, float) override {}
  void setPaused(bool) override {}
  void setMuted(bool) override {}
};

AudioDevice& audioDevice();
void setAudioDevice(AudioDevice* device);  // nullptr: silent

// Length in seconds of a clip (WAV or Ogg Vorbis), read from its headers; 0 when it cannot
// be read.
float clipLength(const std::string& clip);
// Sound files that could not be read until now may have arrived (a page downloads its
// sounds while the game already plays): their lengths are read again when next asked.
void forgetUnreadClipLengths();

// A sound file is at most this large (the longest shipped, the music, is 169 KB): one past it
// is refused where a layout names it, and never read or played.
inline constexpr unsigned long long kMaxSoundFileBytes = 16ull << 20;
// Why a clip cannot be played, or empty when it can: no file, not a regular file, too large.
std::string clipProblem(const std::string& clip);

class SoundSource : public Component {
 public:
  std::string clip;  // sound resource ("drilling" is assets/sounds/drilling.ogg)
  bool loop = false;
  bool stream = false;  // the music: streamed from its file rather than decoded whole
  bool playOnAwake = false;
  float volume = 1;

  ~SoundSource() override;
  void play();
  void stop();
  bool isPlaying() const { return playing_; }
  void playOneShot(const std::string& clip, float volume = 1);

  void start() override;
  void update() override;
  void onDisable() override { stop(); }
  void configure(FieldReader& f) override;

 private:
  bool playing_ = false;
  float position_ = 0;
  float length_ = -1;
};

}  // namespace derrick
