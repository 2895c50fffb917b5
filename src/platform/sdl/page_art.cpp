#include "platform/sdl/page_art.h"

#include "platform/sdl/page.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace derrick::page {

#ifdef __EMSCRIPTEN__

namespace {

// The browser's side. Each document becomes an image of a data URL (a Blob's URL would cost
// a round trip to the browser's own process for each); the browser reads an SVG document
// when its image is given its source, so each is given it in a task of its own, one after
// the other (chained through a message channel, which the browser does not hold back as it
// does a chain of timeouts). A ready picture is drawn into a texture by the game's frame.
// clang-format off
EM_JS(int, artStart, (const char* text, int length, int width, int height), {
  var art = Module.derrickArt;
  if (!art) {
    art = Module.derrickArt = { next: 1, jobs: {}, waiting: [], reading: false, channel: new MessageChannel() };
    art.channel.port1.onmessage = function () {
      var job;
      while ((job = art.waiting.shift()) && art.jobs[job.ticket] !== job) {
      }
      if (!job) {
        art.reading = false;
        return;
      }
      var image = new Image();
      var settled = function (state) {
        job.state = state;
        if (state < 0) job.image = null;
        art.channel.port2.postMessage(0);
      };
      image.onload = function () { settled(1); };
      image.onerror = function () { settled(-1); };
      job.image = image;
      image.src = "data:image/svg+xml;charset=utf-8," + encodeURIComponent(job.text);
      job.text = null;
    };
  }
  var ticket = art.next++;
  var job = { ticket: ticket, width: width, height: height, state: 0, text: UTF8ToString(text, length), image: null };
  art.jobs[ticket] = job;
  art.waiting.push(job);
  if (!art.reading) {
    art.reading = true;
    art.channel.port2.postMessage(0);
  }
  return ticket;
});
EM_JS(int, artStateOf, (int ticket), {
  var job = Module.derrickArt && Module.derrickArt.jobs[ticket];
  return job ? job.state : -1;
});
EM_JS(int, artUpload, (int ticket, int x, int y), {
  var art = Module.derrickArt;
  var job = art && art.jobs[ticket];
  if (!job || job.state !== 1) return 0;
  delete art.jobs[ticket];
  var gl = GLctx;
  gl.pixelStorei(gl.UNPACK_FLIP_Y_WEBGL, false);
  gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
  // (No getError(): it would wait on the graphics process; the picture fits its texture.)
  try {
    gl.texSubImage2D(gl.TEXTURE_2D, 0, x, y, gl.RGBA, gl.UNSIGNED_BYTE, job.image);
  } catch (e) {
    return 0;
  }
  return 1;
});
EM_JS(int, artTake, (int ticket, void* pixels), {
  var art = Module.derrickArt;
  var job = art && art.jobs[ticket];
  if (!job || job.state !== 1) return 0;
  delete art.jobs[ticket];
  var canvas = new OffscreenCanvas(job.width, job.height);
  var g = canvas.getContext("2d", { willReadFrequently: true });
  g.drawImage(job.image, 0, 0, job.width, job.height);
  HEAPU8.set(g.getImageData(0, 0, job.width, job.height).data, pixels);
  return 1;
});
EM_JS(void, artDrop, (int ticket), {
  if (Module.derrickArt) delete Module.derrickArt.jobs[ticket];
});
// clang-format on

}  // namespace

int startArt(std::string_view document, int width, int height) {
  if (!inPage()) return 0;
  return artStart(document.data(), static_cast<int>(document.size()), width, height);
}

ArtState artState(int ticket) {
  switch (artStateOf(ticket)) {
    case 0:
      return ArtState::reading;
    case 1:
      return ArtState::ready;
    default:
      return ArtState::failed;
  }
}

bool uploadArt(int ticket, int x, int y) { return artUpload(ticket, x, y) != 0; }

bool takeArt(int ticket, void* pixels) { return artTake(ticket, pixels) != 0; }

void dropArt(int ticket) { artDrop(ticket); }

#else

int startArt(std::string_view, int, int) { return 0; }
ArtState artState(int) { return ArtState::failed; }
bool uploadArt(int, int, int) { return false; }
bool takeArt(int, void*) { return false; }
void dropArt(int) {}

#endif

}  // namespace derrick::page
