// The game window and its frame loop.
#include <SDL.h>
#include <SDL_image.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>

#include "platform/audio.h"
#include "platform/sdl/app_lifecycle.h"
#include "platform/sdl/event_input.h"
#include "platform/sdl/front_end.h"
#include "platform/sdl/full_screen.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/mute.h"
#include "platform/sdl/scene_renderer.h"

namespace derrick {

namespace {

constexpr double kIdleFrame = 1.0 / 60;

// Taken while the program starts up, before main(): the start of a cold start.
const auto processStart = std::chrono::steady_clock::now();

// Lifecycle events reach the game through an event filter: on a phone they come from the
// system's own thread and must be answered before the call returns.
struct Lifecycle {
  AppLifecycle* app = nullptr;
  EventInput* input = nullptr;
  std::recursive_mutex* frame = nullptr;
};

int SDLCALL lifecycleFilter(void* data, SDL_Event* e) {
  auto* l = static_cast<Lifecycle*>(data);
  switch (e->type) {
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND: {
      std::lock_guard<std::recursive_mutex> lock(*l->frame);
      l->input->cancelAll();
      l->app->enterBackground();
      return 0;
    }
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND: {
      std::lock_guard<std::recursive_mutex> lock(*l->frame);
      l->app->enterForeground();
      return 0;
    }
    case SDL_APP_TERMINATING: {
      // The system ends the app: what the player did so far is kept.
      std::lock_guard<std::recursive_mutex> lock(*l->frame);
      l->app->enterBackground();
      return 0;
    }
    case SDL_APP_LOWMEMORY:
      return 0;
    default:
      return 1;
  }
}

// A desktop without X11 or Wayland has no display to find (and probing for one only fills
// the terminal with the toolkits' complaints).
bool displayLikely() {
#if defined(__linux__) && !defined(__ANDROID__)
  return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
#else
  return true;
#endif
}

// SDL falls back to drivers that draw nowhere; those are no display unless asked for.
bool realDisplay() {
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver) return false;
  std::string d = driver;
  if ((d == "offscreen" || d == "dummy") && !std::getenv("SDL_VIDEODRIVER")) return false;
  return SDL_GetNumVideoDisplays() > 0;
}

// The game's own memory apart from the graphics driver's: its textures and decoded sounds
// as it counts them, the heap in use (the game's, SDL's and, with a software GPU, the
// driver's too), and the whole resident set for comparison.
std::string memoryReport(const SceneRenderer& scene, const MixerAudio& audio) {
  auto mb = [](double bytes) {
    char s[32];
    std::snprintf(s, sizeof s, "%.1f MB", bytes / (1024.0 * 1024.0));
    return std::string(s);
  };
  std::string resident = "?";
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0)
      resident = mb(std::stod(line.substr(line.find(':') + 1)) * 1024);
  std::string heap = "?";
#if defined(__GLIBC__)
  const struct mallinfo2 m = mallinfo2();
  heap = mb(static_cast<double>(m.uordblks + m.hblkhd));
#endif
  return "textures " + mb(static_cast<double>(scene.textureBytes())) + ", sounds decoded " +
         mb(static_cast<double>(audio.decodedBytes())) + " (the game's own); heap in use " + heap +
         " (the game's, SDL's and the graphics driver's); resident " + resident;
}

// The window's first size: as asked, made smaller (keeping its shape) to fit the display.
void fitToDisplay(int& w, int& h) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return;
  float k = std::min({1.0f, usable.w * 0.95f / w, usable.h * 0.9f / h});
  w = std::max(320, static_cast<int>(w * k));
  h = std::max(213, static_cast<int>(h * k));
}

}  // namespace

int runWindowed(Engine& engine, const FrontEndOptions& options) {
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  if (!displayLikely() || SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0 || !realDisplay()) {
    std::fprintf(stderr,
                 "derrick: no display to open the game window on; play a script without one: "
                 "derrick --headless --script FILE\n");
    SDL_Quit();
    return 1;
  }
  int w = options.width, h = options.height;
  fitToDisplay(w, h);
  SDL_Window* window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    std::fprintf(stderr, "derrick: cannot open the game window: %s\n", SDL_GetError());
    SDL_Quit();
    return 1;
  }
  SDL_SetWindowMinimumSize(window, 300, 200);
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "derrick: cannot draw in the game window: %s\n", SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 1;
  }

  SDL_RendererInfo info;
  bool vsync =
      SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);

  // The scene frame: 3:2 pixels that pointer positions are measured in.
  engine.screenSize = sceneFrameFor(engine.screenSize);

  // Sound: a machine without an audio device plays silently, and that is no error.
  // It opens once the first frame is on screen (the device can take a while to answer).
  MixerAudio audio;
  applyStoredMute(engine.settings(), audio);

  auto owned = std::make_unique<SceneRenderer>(renderer);
  SceneRenderer& scene = *owned;
  EventInput events(engine.input());
  AppLifecycle lifecycle(engine, audio);
  // Held while the game's state changes; on a phone the filter runs on the system's thread.
  std::recursive_mutex frameLock;
  Lifecycle filterData{&lifecycle, &events, &frameLock};
  SDL_SetEventFilter(lifecycleFilter, &filterData);

  bool fullScreen = false, cursor = true;
  FullScreenChoice screenChoice(app().fullScreen);
  uint64_t shown = 0;
  bool dirty = true;
  double runTime = 0;
  Uint64 last = SDL_GetPerformanceCounter();
  const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
  bool running = true, presented = false;
  int fastPresents = 0;
  long framesShown = 0;
  Uint64 lastPresent = 0;

  while (running) {
    // Geometry first, so this frame's events land where the player sees the scene.
    int ww, wh, ow, oh;
    SDL_GetWindowSize(window, &ww, &wh);
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    Vec2 output{static_cast<float>(ow), static_cast<float>(oh)};
    events.setGeometry({static_cast<float>(ww), static_cast<float>(wh)}, output,
                       letterbox(output, engine.screenSize.x / engine.screenSize.y),
                       engine.screenSize);

    std::unique_lock<std::recursive_mutex> eventsLock(frameLock);
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      if (e.type == SDL_QUIT) running = false;
      if (e.type == SDL_RENDER_DEVICE_RESET) scene.forgetTextures();
      if (e.type == SDL_RENDER_DEVICE_RESET || e.type == SDL_RENDER_TARGETS_RESET) dirty = true;
      if (e.type == SDL_WINDOWEVENT) {
        switch (e.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN:
            events.cancelAll();
            lifecycle.enterBackground();
            break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_MAXIMIZED:
            lifecycle.enterForeground();
            dirty = true;
            break;
          default:
            dirty = true;
        }
        continue;
      }
      if (e.type == SDL_KEYDOWN && !e.key.repeat) {
        SDL_Keycode k = e.key.keysym.sym;
        bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
        if (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER))) {
          screenChoice.playerToggle();
          continue;
        }
        if (k == SDLK_m) {
          toggleMute(engine.settings(), audio);
          continue;
        }
        if (k == SDLK_F12 && options.watcher) {
          options.watcher->reportKey(engine);
          continue;
        }
      }
      if (!lifecycle.inBackground()) events.handle(e);
    }

    eventsLock.unlock();

    // What the game asks of the window.
    if (bool want = screenChoice.follow(app().fullScreen); want != fullScreen) {
      fullScreen = want;
      SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
      dirty = true;
    }
    if (app().cursorVisible != cursor) {
      cursor = app().cursorVisible;
      SDL_ShowCursor(cursor ? SDL_ENABLE : SDL_DISABLE);
    }

    Uint64 now = SDL_GetPerformanceCounter();
    double wall = (now - last) / ticks;
    last = now;
    if (auto dt = lifecycle.frameTime(wall)) {
      float step = options.fixedFrameTime > 0 ? options.fixedFrameTime : *dt;
      std::lock_guard<std::recursive_mutex> lock(frameLock);
      if (options.watcher) options.watcher->beforeFrame(engine);
      engine.frame(step);
      if (options.watcher) options.watcher->afterFrame(engine);
      runTime += step;
    }
    if (engine.quitRequested()) break;
    if (lifecycle.inBackground()) {
      SDL_WaitEventTimeout(nullptr, 100);
      continue;
    }

    // Draw; a frame the same as the one on screen is not presented again (the battery).
    uint64_t signature = scene.prepare(engine, output);
    bool presentedNow = dirty || signature != shown;
    if (presentedNow) {
      scene.submit();
      SDL_RenderPresent(renderer);
      shown = signature;
      dirty = false;
      if (!presented && std::getenv("DERRICK_TRACE_START"))
        std::fprintf(stderr, "derrick: first frame shown %.1f ms after the start; %s\n",
                     std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                               processStart)
                         .count(),
                     memoryReport(scene, audio).c_str());
      if (!presented && audio.open()) {
        setAudioDevice(&audio);
        audio.hearPlaying(engine.world());
      }
      presented = true;
      ++framesShown;
      // A display that does not wait for its refresh (a virtual one) returns at once: then
      // the loop keeps time itself.
      Uint64 after = SDL_GetPerformanceCounter();
      fastPresents = (after - lastPresent) / ticks < kIdleFrame * 0.6 ? fastPresents + 1 : 0;
      lastPresent = after;
      if (fastPresents > 10) vsync = false;
    }
    // Vsync paces the loop when it presents; otherwise (an idle frame, or a renderer without
    // vsync) a frame's time is waited out, so the game never spins a core. Fixed frames keep
    // to their own time, so a recorded game runs at its real speed on any display.
    const double budget = options.fixedFrameTime > 0 ? options.fixedFrameTime : kIdleFrame;
    if (!vsync || !presentedNow || options.fixedFrameTime > 0) {
      double spent = (SDL_GetPerformanceCounter() - now) / ticks;
      if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000));
    }
    // A timed run ends after its time, but never before the first frame was shown.
    if (options.quitAfter > 0 && runTime >= options.quitAfter && presented) running = false;
  }

  if (std::getenv("DERRICK_TRACE_START"))
    std::fprintf(stderr, "derrick: %ld frames shown in %.2f s of game time; %s\n", framesShown,
                 runTime, memoryReport(scene, audio).c_str());
  if (options.watcher) options.watcher->windowClosing(engine);
  SDL_SetEventFilter(nullptr, nullptr);
  engine.settings().save();
  setAudioDevice(nullptr);
  audio.close();
  owned.reset();  // its textures go before their renderer
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

}  // namespace derrick
