#include "platform/sdl/page.h"

#include <cstdio>
#include <exception>
#include <memory>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace derrick::page {

#ifdef __EMSCRIPTEN__

namespace {

// The page's script (web/page-module.js) defines Module.derrick; node has neither.
// clang-format off
EM_JS(int, hasPage, (), { return typeof document !== "undefined" && !!Module.derrick; });
EM_JS(void, tellFirstFrame, (), { Module.derrick.firstFrameShown(); });
EM_JS(void, tellStopped, (const char* why), { Module.derrick.stopped(UTF8ToString(why)); });
EM_JS(void, copySettings, (), { Module.derrick.persistSettings(); });
EM_JS(int, navigatorOnline, (), {
  return typeof navigator === "undefined" || navigator.onLine !== false;
});
// clang-format on

void stop(const char* why) {
  std::fprintf(stderr, "derrick: %s\n", why);
  emscripten_cancel_main_loop();
  tellStopped(why);
}

void pass(void* data) {
  auto* loop = static_cast<std::function<bool()>*>(data);
  try {
    if (!(*loop)()) stop("the game has ended");
  } catch (const std::exception& e) {
    stop(e.what());
  }
}

}  // namespace

bool inPage() {
  static const bool page = hasPage() != 0;
  return page;
}

void runFrameLoop(std::function<bool()> frame) {
  // Kept for the life of the page; the loop's state must not be on main's stack, which
  // the browser's loop takes over.
  auto* loop = new std::function<bool()>(std::move(frame));
  emscripten_set_main_loop_arg(pass, loop, 0, true);
}

void firstFrameShown() {
  if (inPage()) tellFirstFrame();
}

void persistSettings() {
  if (inPage()) copySettings();
}

bool online() { return navigatorOnline() != 0; }

namespace {
bool arrived = false;
}

bool filesArrived() {
  bool a = arrived;
  arrived = false;
  return a;
}

}  // namespace derrick::page

// Called by the page's script (web/page-module.js) when the files it downloads later are in.
extern "C" EMSCRIPTEN_KEEPALIVE void derrick_page_files_arrived() { derrick::page::arrived = true; }

namespace derrick::page {

#else

bool inPage() { return false; }

void runFrameLoop(std::function<bool()> frame) {
  while (frame()) {
  }
}

void firstFrameShown() {}
void persistSettings() {}
bool online() { return true; }
bool filesArrived() { return false; }

#endif

}  // namespace derrick::page
