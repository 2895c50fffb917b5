// Sound through SDL2_mixer: 64 channels, clips decoded when first played and kept until
// the scene ends (a clip still sounding then is kept on), a source's voice on one channel. A full
// mixer skips the sound (the source still counts as playing, as it would in a silent run); so does
// a clip that cannot be read. The music is streamed from its file on the mixer's music channel (one
// track at a time; a new one replaces it).
#pragma once

#include <SDL_mixer.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/audio.h"

namespace derrick {

class World;

class MixerAudio : public AudioDevice {
 public:
  static constexpr int kChannels = 64;

  // Opens the audio device; false (and silence) when the machine has none.
  bool open();
  void close();
  bool isOpen() const { return open_; }
  ~MixerAudio() override { close(); }

  void play(uint64_t voice, const std::string& clip, bool loop, float volume) override;
  void playStreamed(uint64_t voice, const std::string& clip, bool loop, float volume) override;
  void stop(uint64_t voice) override;
  void oneShot(const std::string& clip, float volume) override;
  void setPaused(bool paused) override;
  void setMuted(bool muted) override;
  // Lets go of the decoded clips that no channel plays: each scene holds only its own.
  void sceneEnded() override;
  // Clips and music that could not be read are tried again when next played.
  void filesArrived() override;

  // Sources that started playing before the device opened (with the first scene) are
  // heard from now on.
  void hearPlaying(World& world);

  // A page has one thread for everything: a clip not yet decoded is decoded by the browser
  // off that thread (or, where the browser cannot, here by a later call of decodeWaiting(),
  // one clip a call), and what asked for it sounds once decodeWaiting() (once a frame) finds
  // it done, a frame or two late, rather than the frame that asked waiting for all of it.
  bool decodeLater = false;
  void decodeWaiting();
  // Clips asked for and not decoded yet.
  size_t clipsWaiting() const { return waitingClips_.size(); }

  bool paused() const { return paused_; }
  bool muted() const { return muted_; }
  // Voices still sounding, the music among them (for tests and the idle check).
  int channelsPlaying() const;
  // Whether the music is being streamed now.
  bool musicPlaying() const;
  // Bytes of the clips decoded so far (the streamed music is not among them).
  size_t decodedBytes() const;

 private:
  Mix_Chunk* chunk(const std::string& clip);
  Mix_Chunk* decode(const std::string& clip);
  // The clip when it is decoded; else null, and it is waited for (decodeLater).
  Mix_Chunk* chunkNow(const std::string& clip);
  int start(Mix_Chunk* c, bool loop, float volume);
  void startVoice(uint64_t voice, Mix_Chunk* c, bool loop, float volume);
  bool open_ = false;
  bool paused_ = false, muted_ = false;
  void stopMusic();
  std::map<std::string, Mix_Chunk*> chunks_;
  Mix_Music* music_ = nullptr;
  uint64_t musicVoice_ = 0;  // the source whose music plays (0: none)
  int musicVolume_ = MIX_MAX_VOLUME;
  std::map<uint64_t, int> voices_;           // source -> channel
  std::array<uint64_t, kChannels> owner_{};  // channel -> source (0: a one-shot or free)
  // What waits for its clip to be decoded: sources (by voice) and one-shots, in order.
  struct Waiting {
    uint64_t voice;  // 0: a one-shot
    std::string clip;
    bool loop;
    float volume;
  };
  std::vector<Waiting> waiting_;
  struct Decoding {
    std::string clip;
    int ticket;  // the browser's decoding; 0: to be decoded here
  };
  std::vector<Decoding> waitingClips_;
  Mix_Chunk* fromBrowser(int ticket);
};

}  // namespace derrick
