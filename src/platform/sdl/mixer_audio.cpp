#include "platform/sdl/mixer_audio.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/message_text.h"
#include "platform/sdl/page_sound.h"
#include "platform/world.h"

namespace derrick {

namespace {

// A machine without sound is no fault of the game's, but the sound libraries probing for a
// device write their complaints straight to standard error. They are hushed while looking.
class QuietStderr {
 public:
#if defined(__unix__) || defined(__APPLE__)
  // Descriptor 2 itself is redirected, because a library may write to it without going through
  // stdio. Flushing first lets earlier text still reach the real stderr.
  QuietStderr() {
    std::fflush(stderr);
    saved_ = dup(2);
    int null = ::open("/dev/null", O_WRONLY);
    if (saved_ >= 0 && null >= 0) dup2(null, 2);
    if (null >= 0) ::close(null);
  }
  // Flushed before the descriptor is put back, so text buffered during the probe goes to /dev/null
  // as well.
  ~QuietStderr() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, 2);
      ::close(saved_);
    }
  }

 private:
  int saved_ = -1;
#endif
};

}  // namespace

bool MixerAudio::open() {
  if (open_) return true;
  {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
  }
  Mix_AllocateChannels(kChannels);
  open_ = true;
  Mix_MasterVolume(muted_ ? 0 : MIX_MAX_VOLUME);
  return true;
}

void MixerAudio::close() {
  if (!open_) return;
  Mix_HaltChannel(-1);
  stopMusic();
  for (auto& [name, c] : chunks_)
    if (c) Mix_FreeChunk(c);
  chunks_.clear();
  waiting_.clear();
  for (const Decoding& d : waitingClips_)
    if (d.ticket) page::dropSound(d.ticket);
  waitingClips_.clear();
  voices_.clear();
  owner_.fill(0);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open_ = false;
}

namespace {
// An empty sound file is one a page is still downloading (it names its sounds before they
// arrive): not a fault to tell.
bool stillComing(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::file_size(file, ec) == 0 && !ec;
}
}  // namespace

Mix_Chunk* MixerAudio::chunk(const std::string& clip) {
  auto it = chunks_.find(clip);
  if (it != chunks_.end()) return it->second;
  return decode(clip);
}

Mix_Chunk* MixerAudio::chunkNow(const std::string& clip) {
  if (!decodeLater || chunks_.count(clip)) return chunk(clip);
  for (const Decoding& d : waitingClips_)
    if (d.clip == clip) return nullptr;
  int ticket = 0;
  int rate = 0, channels = 0;
  Uint16 format = 0;
  // The browser makes 16-bit samples; a mixer of another format decodes here.
  if (Mix_QuerySpec(&rate, &format, &channels) && format == AUDIO_S16SYS)
    if (auto file = findSound(clip))
      ticket = page::startSoundDecode(file->string(), rate, channels);
  waitingClips_.push_back({clip, ticket});
  return nullptr;
}

// The browser's samples as a chunk the mixer owns (and frees); null when there are none.
Mix_Chunk* MixerAudio::fromBrowser(int ticket) {
  const size_t bytes = page::soundBytes(ticket);
  auto* samples = static_cast<Uint8*>(bytes ? SDL_malloc(bytes) : nullptr);
  Mix_Chunk* c = nullptr;
  if (samples && page::takeSound(ticket, samples))
    c = Mix_QuickLoad_RAW(samples, static_cast<Uint32>(bytes));
  if (!c) {
    SDL_free(samples);
    page::dropSound(ticket);
    return nullptr;
  }
  c->allocated = 1;  // Mix_FreeChunk lets go of the samples too
  return c;
}

void MixerAudio::decodeWaiting() {
  auto wanted = [&](const std::string& clip) {
    for (const Waiting& w : waiting_)
      if (w.clip == clip) return true;
    return false;
  };
  bool decodedHere = false;
  for (size_t i = 0; i < waitingClips_.size();) {
    const Decoding d = waitingClips_[i];
    // A clip whose sources all stopped before it came is not decoded.
    if (!wanted(d.clip)) {
      if (d.ticket) page::dropSound(d.ticket);
      waitingClips_.erase(waitingClips_.begin() + static_cast<long>(i));
      continue;
    }
    const page::SoundState state = d.ticket ? page::soundState(d.ticket) : page::SoundState::failed;
    if (state == page::SoundState::decoding || (state == page::SoundState::failed && decodedHere)) {
      ++i;
      continue;
    }
    Mix_Chunk* c = nullptr;
    if (state == page::SoundState::ready) c = fromBrowser(d.ticket);
    if (c) {
      chunks_[d.clip] = c;
    } else {
      if (d.ticket) page::dropSound(d.ticket);
      c = chunk(d.clip);  // here, one clip a call
      decodedHere = true;
    }
    waitingClips_.erase(waitingClips_.begin() + static_cast<long>(i));
    // Those that asked for it, in the order they asked (a source stopped meanwhile is no
    // longer among them).
    std::vector<Waiting> ready;
    for (auto it = waiting_.begin(); it != waiting_.end();)
      if (it->clip == d.clip) {
        ready.push_back(std::move(*it));
        it = waiting_.erase(it);
      } else {
        ++it;
      }
    for (const Waiting& w : ready) {
      if (w.voice)
        startVoice(w.voice, c, w.loop, w.volume);
      else
        start(c, false, w.volume);
    }
  }
}

Mix_Chunk* MixerAudio::decode(const std::string& clip) {
  Mix_Chunk* c = nullptr;
  // A clip no layout named (a script's one-shot) is held to the same bound: never read whole.
  if (std::string why = clipProblem(clip); !why.empty()) {
    if (findSound(clip))
      std::fprintf(stderr, "derrick: sound \"%s\" cannot be played: %s\n",
                   cutForMessage(clip).c_str(), why.c_str());
  } else if (auto file = findSound(clip)) {
    c = Mix_LoadWAV(file->string().c_str());
    if (!c && stillComing(*file)) return nullptr;  // asked again once it has arrived
    if (!c)
      std::fprintf(stderr, "derrick: sound \"%s\" cannot be played: %s\n",
                   cutForMessage(clip).c_str(), Mix_GetError());
  }
  chunks_.emplace(clip, c);
  return c;
}

int MixerAudio::start(Mix_Chunk* c, bool loop, float volume) {
  if (!c) return -1;
  int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);  // -1: every channel busy, skip it
  if (ch < 0) return -1;
  // Set on every start, since a channel keeps the volume of its last sound; 0.5 of 128 gives 64.
  Mix_Volume(ch, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  // A sound started while the game is paused waits for it, like everything else.
  if (paused_) Mix_Pause(ch);
  return ch;
}

void MixerAudio::play(uint64_t voice, const std::string& clip, bool loop, float volume) {
  if (!open_) return;
  stop(voice);  // a source plays one clip at a time; play again restarts it
  Mix_Chunk* c = chunkNow(clip);
  if (!c && decodeLater && chunks_.count(clip) == 0) {
    waiting_.push_back({voice, clip, loop, volume});
    return;
  }
  startVoice(voice, c, loop, volume);
}

void MixerAudio::startVoice(uint64_t voice, Mix_Chunk* c, bool loop, float volume) {
  int ch = start(c, loop, volume);
  if (ch < 0 || ch >= kChannels) return;
  // The channel may have been another source's that ran out; it is this one's now.
  if (owner_[ch]) voices_.erase(owner_[ch]);
  owner_[ch] = voice;
  voices_[voice] = ch;
}

void MixerAudio::playStreamed(uint64_t voice, const std::string& clip, bool loop, float volume) {
  if (!open_) return;
  stop(voice);
  stopMusic();
  auto file = findSound(clip);
  if (!file) return;
  if (std::string why = clipProblem(clip); !why.empty()) {
    std::fprintf(stderr, "derrick: music \"%s\" cannot be played: %s\n",
                 cutForMessage(clip).c_str(), why.c_str());
    return;
  }
  music_ = Mix_LoadMUS(file->string().c_str());
  if (!music_) {
    if (stillComing(*file)) return;
    std::fprintf(stderr, "derrick: music \"%s\" cannot be played: %s\n",
                 cutForMessage(clip).c_str(), Mix_GetError());
    return;
  }
  musicVoice_ = voice;
  musicVolume_ = static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  Mix_VolumeMusic(muted_ ? 0 : musicVolume_);
  if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0) {
    stopMusic();
    return;
  }
  if (paused_) Mix_PauseMusic();
}

void MixerAudio::stopMusic() {
  if (!music_) return;
  Mix_HaltMusic();
  Mix_FreeMusic(music_);
  music_ = nullptr;
  musicVoice_ = 0;
}

void MixerAudio::stop(uint64_t voice) {
  if (!open_) return;
  if (voice && voice == musicVoice_) stopMusic();
  waiting_.erase(std::remove_if(waiting_.begin(), waiting_.end(),
                                [&](const Waiting& w) { return w.voice && w.voice == voice; }),
                 waiting_.end());
  auto it = voices_.find(voice);
  if (it == voices_.end()) return;
  int ch = it->second;
  voices_.erase(it);
  if (owner_[ch] == voice) {
    owner_[ch] = 0;
    Mix_HaltChannel(ch);
  }
}

void MixerAudio::oneShot(const std::string& clip, float volume) {
  if (!open_) return;
  Mix_Chunk* c = chunkNow(clip);
  if (!c && decodeLater && chunks_.count(clip) == 0) {
    waiting_.push_back({0, clip, false, volume});
    return;
  }
  int ch = start(c, false, volume);
  if (ch >= 0 && ch < kChannels && owner_[ch]) {
    voices_.erase(owner_[ch]);
    owner_[ch] = 0;
  }
}

void MixerAudio::setPaused(bool paused) {
  paused_ = paused;
  if (!open_) return;
  if (paused) {
    Mix_Pause(-1);
    Mix_PauseMusic();
  } else {
    Mix_Resume(-1);
    Mix_ResumeMusic();
  }
}

void MixerAudio::setMuted(bool muted) {
  muted_ = muted;
  if (!open_) return;
  Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
  Mix_VolumeMusic(muted ? 0 : musicVolume_);  // the master volume leaves the music alone
}

void MixerAudio::sceneEnded() {
  if (!open_) return;
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    bool sounding = false;
    for (int ch = 0; ch < kChannels && it->second && !sounding; ++ch)
      sounding = Mix_Playing(ch) && Mix_GetChunk(ch) == it->second;
    if (sounding) {
      ++it;
      continue;
    }
    if (it->second) Mix_FreeChunk(it->second);
    it = chunks_.erase(it);
  }
}

void MixerAudio::filesArrived() {
  std::erase_if(chunks_, [](const auto& entry) { return entry.second == nullptr; });
}

void MixerAudio::hearPlaying(World& world) {
  for (GameObject* o : world.allObjects())
    for (SoundSource* source : o->getAll<SoundSource>())
      if (source->isPlaying()) {
        // Of several streaming sources at most the last visited is heard, as each track replaces
        // the one before.
        if (source->stream)
          playStreamed(source->serial(), source->clip, source->loop, source->volume);
        else
          play(source->serial(), source->clip, source->loop, source->volume);
      }
}

int MixerAudio::channelsPlaying() const {
  // Mix_Playing counts paused channels as well but not the music, which is added here.
  return open_ ? Mix_Playing(-1) + (musicPlaying() ? 1 : 0) : 0;
}

size_t MixerAudio::decodedBytes() const {
  size_t n = 0;
  for (const auto& [name, c] : chunks_)
    if (c) n += c->alen;
  return n;
}

bool MixerAudio::musicPlaying() const { return open_ && music_ && Mix_PlayingMusic(); }

}  // namespace derrick
