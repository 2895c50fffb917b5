// Sound through the mixer: without an audio device sources keep their playing state and
// nothing fails; with one (SDL's dummy driver), voices take channels, a full mixer skips a
// sound, stop frees the voice's channel, pause and mute hold; the mute is kept in settings.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/mute.h"

namespace derrick {

namespace {
std::filesystem::path freshDir(const char* name) {
  auto dir = std::filesystem::temp_directory_path() / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

// A mixer on SDL's dummy audio driver, for what a real device would do; false where this
// SDL has no such driver.
bool openOnTheDummyDriver(MixerAudio& audio) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  bool opened = audio.open();
  unsetenv("SDL_AUDIODRIVER");
  return opened;
}
}  // namespace

TEST(SdlSound, WithoutAnAudioDeviceSourcesKeepTheirStateSilently) {
  setAssetsDir(DERRICK_SOURCE_ASSETS);
  Engine engine;
  MixerAudio audio;  // never opened: the machine has no sound
  setAudioDevice(&audio);
  GameObject& o = engine.world().create("speaker");
  SoundSource& pop = o.add<SoundSource>();
  pop.clip = "pop";
  SoundSource& water = o.add<SoundSource>();
  water.clip = "water";
  water.loop = true;
  engine.frame(1.0f / 60);

  pop.play();
  water.play();
  pop.playOneShot("hit1");
  audio.setPaused(true);
  audio.setPaused(false);
  audio.setMuted(true);
  EXPECT_TRUE(pop.isPlaying());
  EXPECT_TRUE(water.isPlaying());
  EXPECT_EQ(audio.channelsPlaying(), 0);
  EXPECT_TRUE(audio.muted());
  float length = clipLength("pop");
  ASSERT_GT(length, 0);
  for (int i = 0; i < static_cast<int>(length * 60) + 2; ++i) engine.frame(1.0f / 60);
  EXPECT_FALSE(pop.isPlaying());   // the clip ran its length
  EXPECT_TRUE(water.isPlaying());  // a loop goes on
  water.stop();
  EXPECT_FALSE(water.isPlaying());
  setAudioDevice(nullptr);
}

TEST(SdlSound, ChannelsOfARealMixer) {
  setAssetsDir(DERRICK_SOURCE_ASSETS);
  MixerAudio audio;
  if (!openOnTheDummyDriver(audio)) GTEST_SKIP() << "SDL's dummy audio driver is not available";

  audio.play(1, "water", true, 1);
  EXPECT_EQ(audio.channelsPlaying(), 1);
  audio.play(1, "water", true, 1);  // playing again restarts, on one channel
  EXPECT_EQ(audio.channelsPlaying(), 1);
  // A busy scene: more loops than channels. The extra ones are skipped, nothing fails.
  for (uint64_t v = 2; v < 2 + MixerAudio::kChannels + 6; ++v) audio.play(v, "water", true, 1);
  EXPECT_EQ(audio.channelsPlaying(), MixerAudio::kChannels);
  audio.oneShot("pop", 1);                // skipped as well
  audio.stop(MixerAudio::kChannels + 5);  // a skipped voice: nothing to stop
  EXPECT_EQ(audio.channelsPlaying(), MixerAudio::kChannels);
  audio.stop(1);
  EXPECT_EQ(audio.channelsPlaying(), MixerAudio::kChannels - 1);
  audio.oneShot("pop", 0.5f);  // the freed channel takes it
  EXPECT_EQ(audio.channelsPlaying(), MixerAudio::kChannels);

  audio.setPaused(true);
  EXPECT_EQ(Mix_Paused(-1), MixerAudio::kChannels);
  audio.setPaused(false);
  EXPECT_EQ(Mix_Paused(-1), 0);
  audio.setMuted(true);
  EXPECT_EQ(Mix_MasterVolume(-1), 0);
  audio.setMuted(false);
  EXPECT_EQ(Mix_MasterVolume(-1), MIX_MAX_VOLUME);
  audio.play(999, "no-such-clip", false, 1);  // a clip that is not there is silence
  audio.close();
  EXPECT_EQ(audio.channelsPlaying(), 0);
}

// Each scene holds only its own decoded clips: at a scene's end the mixer lets go of what no
// channel plays; a clip still sounding (the tap that led on) is kept until a later end.
TEST(SdlSound, AScenesEndLetsGoOfTheClipsNothingPlays) {
  setAssetsDir(DERRICK_SOURCE_ASSETS);
  MixerAudio audio;
  if (!openOnTheDummyDriver(audio)) GTEST_SKIP() << "SDL's dummy audio driver is not available";
  audio.play(1, "water", true, 1);
  audio.oneShot("pop", 1);
  const size_t both = audio.decodedBytes();
  audio.stop(1);
  audio.sceneEnded();
  const size_t popOnly = audio.decodedBytes();
  EXPECT_GT(popOnly, 0u);
  EXPECT_LT(popOnly, both);
  Mix_HaltChannel(-1);
  audio.sceneEnded();
  EXPECT_EQ(audio.decodedBytes(), 0u);
  audio.play(2, "water", false, 1);  // heard again, decoded again
  EXPECT_EQ(audio.channelsPlaying(), 1);
  audio.close();
}

// In a page a clip is decoded a frame after it is asked for, one clip a frame: the source and
// the one-shot that asked for it sound then, one stopped meanwhile does not, and a clip no
// one waits for any more is not decoded at all.
TEST(SdlSound, APagesClipsAreDecodedAFrameLateOneAFrame) {
  setAssetsDir(DERRICK_SOURCE_ASSETS);
  MixerAudio audio;
  if (!openOnTheDummyDriver(audio)) GTEST_SKIP() << "SDL's dummy audio driver is not available";
  audio.decodeLater = true;
  audio.play(1, "water", true, 1);
  audio.oneShot("water", 1);
  audio.play(2, "pop", false, 1);
  audio.play(3, "drilling", true, 1);
  audio.stop(3);  // stopped before its clip came
  EXPECT_EQ(audio.channelsPlaying(), 0);
  EXPECT_EQ(audio.decodedBytes(), 0u);
  EXPECT_EQ(audio.clipsWaiting(), 3u);
  audio.decodeWaiting();  // the first clip asked for: the source and the one-shot
  EXPECT_EQ(audio.channelsPlaying(), 2);
  audio.decodeWaiting();
  EXPECT_EQ(audio.channelsPlaying(), 3);
  const size_t decoded = audio.decodedBytes();
  audio.decodeWaiting();  // "drilling": no one waits for it
  EXPECT_EQ(audio.decodedBytes(), decoded);
  EXPECT_EQ(audio.clipsWaiting(), 0u);
  audio.play(4, "pop", false, 1);  // decoded already: at once
  EXPECT_EQ(audio.channelsPlaying(), 4);
  audio.close();
}

// The first scene starts its music before the window has opened the device; the music is
// heard once it has.
TEST(SdlSound, SourcesPlayingBeforeTheDeviceOpenedAreHeard) {
  setAssetsDir(DERRICK_SOURCE_ASSETS);
  Engine engine;
  GameObject& o = engine.world().create("BgSound");
  SoundSource& music = o.add<SoundSource>();
  music.clip = "water";
  music.loop = true;
  SoundSource& quiet = o.add<SoundSource>();
  quiet.clip = "pop";
  engine.frame(1.0f / 60);
  music.play();
  MixerAudio audio;
  if (!openOnTheDummyDriver(audio)) GTEST_SKIP() << "SDL's dummy audio driver is not available";
  setAudioDevice(&audio);
  audio.hearPlaying(engine.world());
  EXPECT_EQ(audio.channelsPlaying(), 1);  // the music, not the source that is not playing
  music.stop();
  EXPECT_EQ(audio.channelsPlaying(), 0);
  setAudioDevice(nullptr);
}

// The music is streamed on the mixer's music channel: heard, paused, muted and stopped like
// any source, and replaced by the next track.
TEST(SdlSound, TheMusicIsStreamed) {
  setAssetsDir(DERRICK_SOURCE_ASSETS);
  MixerAudio audio;
  if (!openOnTheDummyDriver(audio)) GTEST_SKIP() << "SDL's dummy audio driver is not available";
  audio.playStreamed(7, "BgSound", true, 0.6f);
  EXPECT_TRUE(audio.musicPlaying());
  EXPECT_EQ(Mix_Playing(-1), 0);  // no channel holds it decoded
  EXPECT_EQ(audio.channelsPlaying(), 1);
  EXPECT_EQ(Mix_VolumeMusic(-1), 77);
  audio.setPaused(true);
  EXPECT_EQ(Mix_PausedMusic(), 1);
  audio.setPaused(false);
  EXPECT_EQ(Mix_PausedMusic(), 0);
  audio.setMuted(true);
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
  audio.setMuted(false);
  EXPECT_EQ(Mix_VolumeMusic(-1), 77);
  audio.stop(8);  // another voice: the music goes on
  EXPECT_TRUE(audio.musicPlaying());
  audio.playStreamed(9, "water", true, 1);  // a second track replaces the first
  EXPECT_EQ(audio.channelsPlaying(), 1);
  audio.stop(7);
  EXPECT_TRUE(audio.musicPlaying());
  audio.stop(9);
  EXPECT_FALSE(audio.musicPlaying());
  audio.playStreamed(10, "no-such-clip", true, 1);  // silence, no fault
  EXPECT_FALSE(audio.musicPlaying());
  audio.close();
}

// A one-shot's length comes from its Ogg file, to the sample.
TEST(SdlSound, ClipLengthsAreReadFromTheOggFiles) {
  setAssetsDir(DERRICK_SOURCE_ASSETS);
  const struct {
    const char* clip;
    float seconds;
  } cases[] = {{"pop", 5513.0f / 22050},
               {"click", 4410.0f / 22050},
               {"voice1", 17596.0f / 22050},
               {"no-such", 0}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(clipLength(c.clip), c.seconds) << c.clip;
  EXPECT_NEAR(clipLength("BgSound"), 34.29f, 0.01f);
}

TEST(SdlSound, MuteIsKeptInStoredSettings) {
  auto dir = freshDir("derrick-sdl-mute");
  Engine engine;
  engine.settings().open(dir);
  MixerAudio audio;
  EXPECT_FALSE(applyStoredMute(engine.settings(), audio));
  EXPECT_TRUE(toggleMute(engine.settings(), audio));
  EXPECT_TRUE(audio.muted());
  EXPECT_TRUE(engine.settings().save());  // stored off the frame thread: written by now
  Settings again;                         // the next launch
  again.open(dir);
  EXPECT_EQ(again.getInt(kMutedKey), 1);
  MixerAudio next;
  EXPECT_TRUE(applyStoredMute(again, next));
  EXPECT_TRUE(next.muted());
  EXPECT_FALSE(toggleMute(engine.settings(), audio));
  EXPECT_FALSE(audio.muted());
  engine.settings().save();
  std::filesystem::remove_all(dir);
}

}  // namespace derrick
