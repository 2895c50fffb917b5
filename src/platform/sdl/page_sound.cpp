/*
 * Turns a sound file into interleaved 16-bit samples through the browser, as jobs in a table on
 * Module, each named by a ticket. startSoundDecode returns at once, and the caller polls
 * soundState until the job leaves state 0. A finished job holds its samples until takeSound or
 * dropSound removes it. Without Emscripten the same functions start nothing and report failure.
 */
#include "platform/sdl/page_sound.h"

#include "platform/sdl/page.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace derrick::page {

#ifdef __EMSCRIPTEN__

namespace {

// The browser's side: the file's bytes from the game's files, decoded by an offline audio
// context of the mixer's rate (the browser resamples as it decodes), then made 16-bit.
// clang-format off
EM_JS(int, soundStart, (const char* file, int rate, int channels), {
  var sounds = Module.derrickSounds;
  if (!sounds) sounds = Module.derrickSounds = { next: 1, jobs: {}, contexts: {} };
  var ticket = sounds.next++;
  var job = sounds.jobs[ticket] = { state: 0, pcm: null };
  try {
    var key = rate + "/" + channels;
    // One context per rate and channel count is reused; its length of 1 frame is enough because it
    // only decodes and never renders.
    var context = sounds.contexts[key] ||
        (sounds.contexts[key] = new OfflineAudioContext(channels, 1, rate));
    var bytes = FS.readFile(UTF8ToString(file));
    context.decodeAudioData(bytes.buffer).then(function (decoded) {
      var frames = decoded.length, pcm = new Int16Array(frames * channels);
      for (var c = 0; c < channels; ++c) {
        // A mono file fills both channels of a stereo mixer: for c = 1, min(1, 0) picks channel 0
        // again.
        var from = decoded.getChannelData(Math.min(c, decoded.numberOfChannels - 1));
        for (var i = 0, at = c; i < frames; ++i, at += channels) {
          var v = from[i];
          pcm[at] = v >= 1 ? 32767 : v <= -1 ? -32768 : Math.round(v * 32767);
        }
      }
      job.pcm = pcm;
      job.state = 1;
    }, function () {
      job.state = -1;
    });
  } catch (e) {
    // A file that can't be read ends here; its ticket is still returned, so the failure shows when
    // polled.
    job.state = -1;
  }
  return ticket;
});
// A ticket already taken or dropped reads as failed, as does 0, since numbering starts at 1.
EM_JS(int, soundStateOf, (int ticket), {
  var job = Module.derrickSounds && Module.derrickSounds.jobs[ticket];
  return job ? job.state : -1;
});
EM_JS(double, soundBytesOf, (int ticket), {
  var job = Module.derrickSounds && Module.derrickSounds.jobs[ticket];
  return job && job.pcm ? job.pcm.byteLength : 0;
});
EM_JS(int, soundTake, (int ticket, void* into), {
  var sounds = Module.derrickSounds;
  var job = sounds && sounds.jobs[ticket];
  if (!job || job.state !== 1) return 0;
  HEAPU8.set(new Uint8Array(job.pcm.buffer, job.pcm.byteOffset, job.pcm.byteLength), into);
  delete sounds.jobs[ticket];
  return 1;
});
// A decode still running isn't stopped; its callbacks fill a job the table no longer holds.
EM_JS(void, soundDrop, (int ticket), {
  if (Module.derrickSounds) delete Module.derrickSounds.jobs[ticket];
});
// clang-format on

}  // namespace

int startSoundDecode(const std::string& file, int rate, int channels) {
  if (!inPage()) return 0;
  return soundStart(file.c_str(), rate, channels);
}

SoundState soundState(int ticket) {
  switch (soundStateOf(ticket)) {
    case 0:
      return SoundState::decoding;
    case 1:
      return SoundState::ready;
    default:
      return SoundState::failed;
  }
}

size_t soundBytes(int ticket) { return static_cast<size_t>(soundBytesOf(ticket)); }

bool takeSound(int ticket, void* into) { return soundTake(ticket, into) != 0; }

void dropSound(int ticket) { soundDrop(ticket); }

#else

int startSoundDecode(const std::string&, int, int) { return 0; }
SoundState soundState(int) { return SoundState::failed; }
size_t soundBytes(int) { return 0; }
bool takeSound(int, void*) { return false; }
void dropSound(int) {}

#endif

}  // namespace derrick::page
