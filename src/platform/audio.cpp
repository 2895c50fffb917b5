/*
 * Measures sound clips from their headers and keeps each source's playing state by game time, so a
 * clip ends on schedule whichever device is set. A source takes its clip's length when it first
 * plays, hands the sound to the current device under its own serial number, then adds up frame
 * times until that length is reached. Lengths are cached by clip name, failures included as 0,
 * until forgetUnreadClipLengths() drops the failures.
 */
#include "platform/audio.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>

#include "platform/assets.h"
#include "platform/clock.h"
#include "platform/layout_fields.h"
#include "platform/message_text.h"

namespace derrick {

namespace {
SilentAudio silent;
AudioDevice* device = &silent;

// Builds the number byte by byte, so the host's byte order does not matter: 44 AC 00 00 (hex)
// gives 44100. The top byte is widened first because shifting it as an int could reach the sign
// bit.
uint32_t le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
}

std::vector<unsigned char> readPart(std::ifstream& in, std::streamoff from, size_t n) {
  std::vector<unsigned char> out(n);
  // An earlier short read leaves the stream failed, and the seek would then do nothing.
  in.clear();
  in.seekg(from);
  in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(n));
  // Cut to what was really read, so callers detect a short file by the size.
  out.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  return out;
}

// From the chunks' headers alone, each read where it starts: the samples are never read.
float wavLength(std::ifstream& in, std::streamoff fileSize) {
  std::vector<unsigned char> head = readPart(in, 0, 12);
  if (head.size() < 12 || std::memcmp(head.data(), "RIFF", 4) != 0 ||
      std::memcmp(head.data() + 8, "WAVE", 4) != 0)
    return 0;
  uint32_t byteRate = 0;
  for (std::streamoff at = 12; at + 8 <= fileSize;) {
    std::vector<unsigned char> chunk = readPart(in, at, 8 + 16);
    if (chunk.size() < 8) return 0;
    uint32_t size = le32(&chunk[4]);
    // The byte rate must be known before the data chunk is met; otherwise the length is 0. With
    // it, 88,200 data bytes at 44,100 bytes a second give 2 seconds.
    if (std::memcmp(chunk.data(), "fmt ", 4) == 0 && chunk.size() >= 8 + 16)
      byteRate = le32(&chunk[8 + 8]);
    if (std::memcmp(chunk.data(), "data", 4) == 0)
      return byteRate ? static_cast<float>(size) / byteRate : 0;
    // Chunks are padded to an even size: one of 5 bytes takes 8 + 5 + 1 = 14.
    at += 8 + static_cast<std::streamoff>(size) + (size & 1);
  }
  return 0;
}

// Ogg Vorbis: the sample rate from the identification header at the start, the sample count
// from the granule position of the last page (a page is at most 65,307 bytes, so the last
// one starts within the file's tail).
float oggLength(const std::vector<unsigned char>& head, const std::vector<unsigned char>& tail) {
  uint32_t rate = 0;
  for (size_t i = 0; i + 16 < head.size(); ++i)
    if (head[i] == 1 && std::memcmp(&head[i + 1], "vorbis", 6) == 0) {
      // The rate follows the type byte, "vorbis", a 4-byte version and the channel count: 1 + 6 +
      // 4 + 1 = 12.
      rate = le32(&head[i + 12]);
      break;
    }
  if (!rate || tail.size() < 14) return 0;
  // Searches backwards for the last page. The first index tried is size - 14, which leaves room
  // for the 14 header bytes up to the end of the granule position; testing before the decrement
  // keeps the unsigned index from wrapping in the body.
  for (size_t i = tail.size() - 14 + 1; i-- > 0;)
    if (std::memcmp(&tail[i], "OggS", 4) == 0) {
      uint64_t granule = 0;
      for (int b = 7; b >= 0; --b) granule = (granule << 8) | tail[i + 6 + b];
      return static_cast<float>(granule) / rate;
    }
  return 0;
}

}  // namespace

std::string clipProblem(const std::string& clip) {
  auto file = findSound(clip);
  if (!file) return "no sound file for \"" + cutForMessage(clip) + "\" in assets/sounds";
  std::error_code ec;
  auto status = std::filesystem::status(*file, ec);
  if (ec || !std::filesystem::is_regular_file(status))
    return file->string() + " is not a regular file";
  auto bytes = std::filesystem::file_size(*file, ec);
  if (ec) return file->string() + " cannot be read: " + ec.message();
  if (bytes > kMaxSoundFileBytes)
    return file->string() + " is larger than " + std::to_string(kMaxSoundFileBytes) +
           " bytes, more than any sound of the game";
  return {};
}

AudioDevice& audioDevice() { return *device; }
// The device is borrowed, not owned, so it must outlive its use here. Null selects the silent one,
// which keeps the pointer valid for audioDevice().
void setAudioDevice(AudioDevice* d) { device = d ? d : &silent; }

namespace {
std::map<std::string, float>& clipLengths() {
  static std::map<std::string, float> cache;
  return cache;
}
}  // namespace

void forgetUnreadClipLengths() {
  std::erase_if(clipLengths(), [](const auto& entry) { return entry.second <= 0; });
}

float clipLength(const std::string& clip) {
  auto& cache = clipLengths();
  auto it = cache.find(clip);
  if (it != cache.end()) return it->second;
  float length = 0;
  if (auto file = findSound(clip); file && clipProblem(clip).empty()) {
    std::ifstream in(*file, std::ios::binary);
    in.seekg(0, std::ios::end);
    // tellg() gives -1 on a file that did not open; taken as size 0, it ends as length 0.
    const std::streamoff size = std::max<std::streamoff>(in.tellg(), 0);
    if (file->extension() == ".ogg") {
      // A 100,000-byte file has its tail read from 34,450; a file shorter than the tail is read
      // from 0.
      constexpr std::streamoff kHead = 4096, kTail = 65536 + 14;
      length = oggLength(readPart(in, 0, static_cast<size_t>(std::min(size, kHead))),
                         readPart(in, std::max<std::streamoff>(0, size - kTail),
                                  static_cast<size_t>(std::min(size, kTail))));
    } else {
      length = wavLength(in, size);
    }
  }
  cache.emplace(clip, length);
  return length;
}

SoundSource::~SoundSource() {
  if (playing_) audioDevice().stop(serial());
}

// Playing again while playing restarts the position at 0 under the same voice number.
void SoundSource::play() {
  if (length_ < 0) length_ = clipLength(clip);
  playing_ = true;
  position_ = 0;
  if (stream)
    audioDevice().playStreamed(serial(), clip, loop, volume);
  else
    audioDevice().play(serial(), clip, loop, volume);
}

void SoundSource::stop() {
  if (!playing_) return;
  playing_ = false;
  audioDevice().stop(serial());
}

// One-shots carry no voice number and leave the playing state alone, so stop() does not reach
// them.
void SoundSource::playOneShot(const std::string& c, float v) {
  audioDevice().oneShot(c, v * volume);
}

void SoundSource::start() {
  if (playOnAwake) play();
}

void SoundSource::update() {
  if (!playing_ || loop) return;
  position_ += deltaTime();
  // With frames of 0.2 s, a 0.5 s clip ends at the third update, when the position reaches 0.6.
  if (position_ >= length_) {
    playing_ = false;
    audioDevice().stop(serial());
  }
}

void SoundSource::configure(FieldReader& f) {
  f.read("clip", clip);
  f.read("loop", loop);
  f.read("playOnAwake", playOnAwake);
  f.read("stream", stream);
  f.read("volume", volume, kUnit);
  if (clip.empty()) f.fail("clip", "a sound source needs a clip");
  if (std::string why = clipProblem(clip); !why.empty()) f.fail("clip", why);
}

}  // namespace derrick
