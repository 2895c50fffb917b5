#include "platform/audio.h"

#include <cstring>
#include <fstream>
#include <map>
#include <vector>

#include "platform/assets.h"
#include "platform/clock.h"
#include "platform/layout_fields.h"

namespace derrick {

namespace {
SilentAudio silent;
AudioDevice* device = &silent;

uint32_t le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}
uint16_t le16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

float wavLength(const std::vector<unsigned char>& d) {
  if (d.size() < 12 || std::memcmp(d.data(), "RIFF", 4) != 0 ||
      std::memcmp(d.data() + 8, "WAVE", 4) != 0)
    return 0;
  uint32_t byteRate = 0;
  for (size_t at = 12; at + 8 <= d.size();) {
    uint32_t size = le32(&d[at + 4]);
    if (std::memcmp(&d[at], "fmt ", 4) == 0 && at + 8 + 16 <= d.size())
      byteRate = le32(&d[at + 8 + 8]);
    if (std::memcmp(&d[at], "data", 4) == 0)
      return byteRate ? static_cast<float>(size) / byteRate : 0;
    at += 8 + size + (size & 1);
  }
  return 0;
}

// Ogg Vorbis: the sample rate from the identification header, the sample count from the
// granule position of the last page.
float oggLength(const std::vector<unsigned char>& d) {
  uint32_t rate = 0;
  for (size_t i = 0; i + 16 < d.size() && i < 4096; ++i)
    if (d[i] == 1 && std::memcmp(&d[i + 1], "vorbis", 6) == 0) {
      rate = le32(&d[i + 12]);
      break;
    }
  if (!rate) return 0;
  for (size_t i = d.size() >= 14 ? d.size() - 14 : 0; i > 0; --i)
    if (std::memcmp(&d[i], "OggS", 4) == 0) {
      uint64_t granule = 0;
      for (int b = 7; b >= 0; --b) granule = (granule << 8) | d[i + 6 + b];
      return static_cast<float>(granule) / rate;
    }
  (void)le16;
  return 0;
}
}  // namespace

AudioDevice& audioDevice() { return *device; }
void setAudioDevice(AudioDevice* d) { device = d ? d : &silent; }

float clipLength(const std::string& clip) {
  static std::map<std::string, float> cache;
  auto it = cache.find(clip);
  if (it != cache.end()) return it->second;
  float length = 0;
  if (auto file = findSound(clip)) {
    std::ifstream in(*file, std::ios::binary);
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    length = file->extension() == ".ogg" ? oggLength(data) : wavLength(data);
  }
  cache.emplace(clip, length);
  return length;
}

SoundSource::~SoundSource() {
  if (playing_) audioDevice().stop(serial());
}

void SoundSource::play() {
  if (length_ < 0) length_ = clipLength(clip);
  playing_ = true;
  position_ = 0;
  audioDevice().play(serial(), clip, loop, volume);
}

void SoundSource::stop() {
  if (!playing_) return;
  playing_ = false;
  audioDevice().stop(serial());
}

void SoundSource::playOneShot(const std::string& c, float v) {
  audioDevice().oneShot(c, v * volume);
}

void SoundSource::start() {
  if (playOnAwake) play();
}

void SoundSource::update() {
  if (!playing_ || loop) return;
  position_ += deltaTime();
  if (position_ >= length_) {
    playing_ = false;
    audioDevice().stop(serial());
  }
}

void SoundSource::configure(FieldReader& f) {
  f.read("clip", clip);
  f.read("loop", loop);
  f.read("playOnAwake", playOnAwake);
  f.read("volume", volume, kUnit);
  if (clip.empty()) f.fail("clip", "a sound source needs a clip");
  if (!findSound(clip)) f.fail("clip", "no sound file for \"" + clip + "\" in assets/sounds");
}

}  // namespace derrick
