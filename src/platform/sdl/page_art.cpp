#include "platform/sdl/page_art.h"

#include "platform/sdl/page.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace derrick::page {

#ifdef __EMSCRIPTEN__

namespace {

// The browser's side. Each document becomes an image (the browser reads the SVG in a task of
// its own); the pictures are then drawn one a task, each in a task of its own on a canvas of
// its size, so that no task of the page holds more than one picture's drawing, and read back
// as straight RGBA.
// clang-format off
EM_JS(int, artStart, (const char* text, int length, int width, int height), {
  var art = Module.derrickArt;
  if (!art) {
    art = Module.derrickArt = { next: 1, jobs: {}, ready: [], drawing: false };
    art.drawNext = function () {
      if (art.drawing || !art.ready.length) return;
      art.drawing = true;
      setTimeout(function () {
        art.drawing = false;
        var job = art.ready.shift();
        if (job && art.jobs[job.ticket] === job) {
          try {
            var canvas = new OffscreenCanvas(job.width, job.height);
            var g = canvas.getContext("2d", { willReadFrequently: true });
            g.drawImage(job.image, 0, 0, job.width, job.height);
            job.pixels = g.getImageData(0, 0, job.width, job.height).data;
            job.state = 1;
          } catch (e) {
            job.state = -1;
          }
          job.image = null;
        }
        art.drawNext();
      }, 0);
    };
  }
  var ticket = art.next++;
  var job = { ticket: ticket, width: width, height: height, state: 0, image: new Image() };
  art.jobs[ticket] = job;
  var url = URL.createObjectURL(
      new Blob([HEAPU8.slice(text, text + length)], { type: "image/svg+xml" }));
  job.image.onload = function () {
    URL.revokeObjectURL(url);
    art.ready.push(job);
    art.drawNext();
  };
  job.image.onerror = function () {
    URL.revokeObjectURL(url);
    job.state = -1;
    job.image = null;
  };
  job.image.src = url;
  return ticket;
});
EM_JS(int, artStateOf, (int ticket), {
  var job = Module.derrickArt && Module.derrickArt.jobs[ticket];
  return job ? job.state : -1;
});
EM_JS(int, artTake, (int ticket, void* pixels), {
  var art = Module.derrickArt;
  var job = art && art.jobs[ticket];
  if (!job || job.state !== 1) return 0;
  HEAPU8.set(job.pixels, pixels);
  delete art.jobs[ticket];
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
      return ArtState::drawing;
    case 1:
      return ArtState::drawn;
    default:
      return ArtState::failed;
  }
}

bool takeArt(int ticket, void* pixels) { return artTake(ticket, pixels) != 0; }

void dropArt(int ticket) { artDrop(ticket); }

#else

int startArt(std::string_view, int, int) { return 0; }
ArtState artState(int) { return ArtState::failed; }
bool takeArt(int, void*) { return false; }
void dropArt(int) {}

#endif

}  // namespace derrick::page
