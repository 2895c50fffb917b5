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
#include <thread>

#include "platform/audio.h"
#include "platform/sdl/app_lifecycle.h"
#include "platform/sdl/event_input.h"
#include "platform/sdl/front_end.h"
#include "platform/sdl/full_screen.h"
#include "platform/sdl/letterbox.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/mute.h"
#include "platform/sdl/page.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/svg_rasteriser.h"

namespace derrick {

namespace {

// A display that does not say how often it refreshes is taken to refresh 60 times a second.
constexpr int kUsualRefresh = 60;
// A staged scene change takes pieces for this long in a frame (then one piece more at most),
// so that the frame stays short on a slow phone.
constexpr double kLoadSlice = 0.008;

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
    case SDL_WINDOWEVENT: {
      // A hidden tab runs no frame that would read the queue: a page's tab going and coming
      // back are the app's, at once.
      if (!page::inPage()) return 1;
      std::lock_guard<std::recursive_mutex> lock(*l->frame);
      if (e->window.event == SDL_WINDOWEVENT_HIDDEN) {
        l->input->cancelAll();
        l->app->enterBackground();
        return 0;
      }
      if (e->window.event == SDL_WINDOWEVENT_SHOWN) l->app->enterForeground();
      return 1;
    }
    default:
      return 1;
  }
}

// A desktop without X11 or Wayland has no display to find (and probing for one only fills
// the terminal with the toolkits' complaints).
bool displayLikely() {
#if defined(__EMSCRIPTEN__)
  return page::inPage();  // the browser build under node has no canvas
#elif defined(__linux__) && !defined(__ANDROID__)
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

// SDL's video, the window and its renderer, released in that order's reverse.
struct SdlVideo {
  ~SdlVideo() { SDL_Quit(); }
};
struct WindowDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct RendererDeleter {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};

// The open window and all that its frame loop keeps from one frame to the next. frame() is
// one pass of the loop, so a browser, which owns the loop of a page, can call it too.
class GameWindow {
 public:
  // nullptr, after one line on standard error, when no window can be opened.
  static std::unique_ptr<GameWindow> open(Engine& engine, const FrontEndOptions& options);
  GameWindow(Engine& engine, const FrontEndOptions& options, SDL_Window* window,
             SDL_Renderer* renderer);
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  // One pass of the loop; false once the game is over.
  bool frame();

 private:
  void handleEvents();
  bool handleKey(const SDL_Event& e);
  void followTheGame();
  void present(uint64_t signature);
  void followTheDisplay();

  Engine& engine_;
  FrontEndOptions options_;
  SdlVideo video_;
  std::unique_ptr<SDL_Window, WindowDeleter> window_;
  std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
  double displayFrame_ = 1.0 / kUsualRefresh;  // seconds between two refreshes of the display
  // Sound: a machine without an audio device plays silently, and that is no error.
  // It opens once the first frame is on screen (the device can take a while to answer).
  MixerAudio audio_;
  std::unique_ptr<SceneRenderer> scene_;  // its textures go before their renderer
  EventInput events_;
  AppLifecycle lifecycle_;
  // Held while the game's state changes; on a phone the filter runs on the system's thread.
  std::recursive_mutex frameLock_;
  Lifecycle filterData_;

  bool running_ = true;
  bool fullScreen_ = false, cursor_ = true;
  FullScreenChoice screenChoice_;
  uint64_t shown_ = 0;
  bool dirty_ = true;
  double runTime_ = 0;
  Uint64 last_ = 0;
  Uint64 due_ = 0;  // when the next frame may start (performance counter)
  const double ticks_ = static_cast<double>(SDL_GetPerformanceFrequency());
  bool presented_ = false;
  long framesShown_ = 0;
};

std::unique_ptr<GameWindow> GameWindow::open(Engine& engine, const FrontEndOptions& options) {
  startSvgWarmUp();
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  // Why there is none, in SDL's words where it has them (a busy X server refuses, say).
  std::string reason;
  if (!displayLikely())
    reason = "neither DISPLAY nor WAYLAND_DISPLAY is set";
  else if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    reason = std::string("SDL: ") + SDL_GetError();
  else if (!realDisplay()) {
    // SDL fell back to a driver that draws nowhere: what the display's own driver says.
    std::string fallback = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none";
    SDL_VideoQuit();
    SDL_ClearError();
    const char* own = std::getenv("WAYLAND_DISPLAY") ? "wayland" : "x11";
    if (SDL_VideoInit(own) != 0)
      reason = std::string("SDL: ") + SDL_GetError();
    else
      reason = "SDL found no display, only its " + fallback + " video driver";
  }
  if (!reason.empty()) {
    std::fprintf(stderr,
                 "derrick: no display to open the game window on (%s); play a script without "
                 "one: derrick --headless --script FILE\n",
                 reason.c_str());
    SDL_Quit();
    return nullptr;
  }
  int w = options.width, h = options.height;
  // A page's canvas takes the size the page gives it.
  if (!page::inPage()) fitToDisplay(w, h);
  SDL_Window* window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                       SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    std::fprintf(stderr, "derrick: cannot open the game window: %s\n", SDL_GetError());
    SDL_Quit();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(window, 300, 200);
  SDL_Renderer* renderer =
      SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    std::fprintf(stderr, "derrick: cannot draw in the game window: %s\n", SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_Quit();
    return nullptr;
  }
  return std::make_unique<GameWindow>(engine, options, window, renderer);
}

GameWindow::GameWindow(Engine& engine, const FrontEndOptions& options, SDL_Window* window,
                       SDL_Renderer* renderer)
    : engine_(engine),
      options_(options),
      window_(window),
      renderer_(renderer),
      scene_(std::make_unique<SceneRenderer>(renderer)),
      events_(engine.input()),
      lifecycle_(engine, audio_),
      filterData_{&lifecycle_, &events_, &frameLock_},
      screenChoice_(app().fullScreen),
      last_(SDL_GetPerformanceCounter()) {
  followTheDisplay();
  // The scene frame: 3:2 pixels that pointer positions are measured in.
  engine.screenSize = sceneFrameFor(engine.screenSize);
  // A page has one thread for everything: its scene changes go a piece a frame.
  engine.stagedLoads = engine.stagedLoads || page::inPage();
  // There the browser draws the art slowly: the next scenes' is made while the player plays.
  scene_->makeArtAhead(page::inPage());
  applyStoredMute(engine.settings(), audio_);
  audio_.decodeLater = page::inPage();
  SDL_SetEventFilter(lifecycleFilter, &filterData_);
}

GameWindow::~GameWindow() {
  if (std::getenv("DERRICK_TRACE_START"))
    std::fprintf(stderr, "derrick: %ld frames shown in %.2f s of game time; %s\n", framesShown_,
                 runTime_, memoryReport(*scene_, audio_).c_str());
  if (options_.watcher) options_.watcher->windowClosing(engine_);
  SDL_SetEventFilter(nullptr, nullptr);
  engine_.settings().save();
  setAudioDevice(nullptr);
  audio_.close();
}

void GameWindow::handleEvents() {
  std::lock_guard<std::recursive_mutex> lock(frameLock_);
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) running_ = false;
    if (e.type == SDL_RENDER_DEVICE_RESET) scene_->forgetTextures();
    if (e.type == SDL_RENDER_DEVICE_RESET || e.type == SDL_RENDER_TARGETS_RESET) dirty_ = true;
    if (e.type == SDL_WINDOWEVENT) {
      if (e.window.event == SDL_WINDOWEVENT_MOVED ||
          e.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
        followTheDisplay();
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          events_.cancelAll();
          lifecycle_.enterBackground();
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
          lifecycle_.enterForeground();
          dirty_ = true;
          break;
        default:
          dirty_ = true;
      }
      continue;
    }
    if (handleKey(e)) continue;
    if (!lifecycle_.inBackground()) events_.handle(e);
  }
}

// The window's own keys; true when the event was one of them.
bool GameWindow::handleKey(const SDL_Event& e) {
  if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
  SDL_Keycode k = e.key.keysym.sym;
  bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
  if (k == SDLK_F11 || (alt && (k == SDLK_RETURN || k == SDLK_KP_ENTER))) {
    screenChoice_.playerToggle();
    return true;
  }
  if (k == SDLK_m) {
    toggleMute(engine_.settings(), audio_);
    return true;
  }
  if (k == SDLK_F12 && options_.watcher) {
    options_.watcher->reportKey(engine_);
    return true;
  }
  return false;
}

// What the game asks of the window.
void GameWindow::followTheGame() {
  if (bool want = screenChoice_.follow(app().fullScreen); want != fullScreen_) {
    fullScreen_ = want;
    SDL_SetWindowFullscreen(window_.get(), fullScreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    dirty_ = true;
  }
  if (app().cursorVisible != cursor_) {
    cursor_ = app().cursorVisible;
    SDL_ShowCursor(cursor_ ? SDL_ENABLE : SDL_DISABLE);
  }
}

void GameWindow::present(uint64_t signature) {
  scene_->submit();
  SDL_RenderPresent(renderer_.get());
  shown_ = signature;
  dirty_ = false;
  if (!presented_) {
    double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - processStart)
            .count();
    if (std::getenv("DERRICK_TRACE_START"))
      std::fprintf(stderr, "derrick: first frame shown %.1f ms after the start; %s\n", ms,
                   memoryReport(*scene_, audio_).c_str());
    page::firstFrameShown();
    if (audio_.open()) {
      setAudioDevice(&audio_);
      audio_.hearPlaying(engine_.world());
    }
  }
  presented_ = true;
  ++framesShown_;
}

// How often the window's display refreshes (the window may have moved to another).
void GameWindow::followTheDisplay() {
  SDL_DisplayMode mode;
  const bool known = SDL_GetWindowDisplayMode(window_.get(), &mode) == 0 && mode.refresh_rate > 0;
  displayFrame_ = 1.0 / (known ? mode.refresh_rate : kUsualRefresh);
}

bool GameWindow::frame() {
  // A page's sounds arrive after its first frame: the sources already playing are heard.
  if (page::filesArrived()) {
    forgetUnreadClipLengths();
    audio_.filesArrived();
    if (audio_.isOpen()) audio_.hearPlaying(engine_.world());
  }
  // Geometry first, so this frame's events land where the player sees the scene.
  int ww, wh, ow, oh;
  SDL_GetWindowSize(window_.get(), &ww, &wh);
  SDL_GetRendererOutputSize(renderer_.get(), &ow, &oh);
  Vec2 output{static_cast<float>(ow), static_cast<float>(oh)};
  events_.setGeometry({static_cast<float>(ww), static_cast<float>(wh)}, output,
                      letterbox(output, engine_.screenSize.x / engine_.screenSize.y),
                      engine_.screenSize);
  handleEvents();
  followTheGame();

  Uint64 now = SDL_GetPerformanceCounter();
  double wall = (now - last_) / ticks_;
  last_ = now;
  // A scene's time starts with its first whole frame on the screen (in a page its art
  // arrives a frame or more after the scene has loaded, and the scene itself is built over
  // several frames: a slice of the change each, the last picture on the screen meanwhile).
  const auto dt = lifecycle_.frameTime(wall);
  if (engine_.loading()) {
    if (dt) {
      std::lock_guard<std::recursive_mutex> lock(frameLock_);
      const Uint64 until = now + static_cast<Uint64>(kLoadSlice * ticks_);
      while (!engine_.stepLoad() && SDL_GetPerformanceCounter() < until) {
      }
    }
  } else if (dt && !scene_->waitingForFirstFrame()) {
    float step = options_.fixedFrameTime > 0 ? options_.fixedFrameTime : *dt;
    std::lock_guard<std::recursive_mutex> lock(frameLock_);
    if (options_.watcher) options_.watcher->beforeFrame(engine_);
    engine_.frame(step);
    if (options_.watcher) options_.watcher->afterFrame(engine_);
    runTime_ += step;
  }
  audio_.decodeWaiting();
  if (engine_.quitRequested()) {
    if (!page::inPage()) return false;
    // A page cannot be closed: the player is back at the menu.
    app().quitRequested = false;
    try {
      engine_.loadScene(0);
    } catch (const LayoutError& e) {
      std::fprintf(stderr, "derrick: layout refused: %s\n", e.what());
      engine_.showLoadFault(e.what());
    }
  }
  // The browser calls a page's loop only while it is shown, and waits itself.
  if (lifecycle_.inBackground()) {
    if (!page::inPage()) SDL_WaitEventTimeout(nullptr, 100);
    return running_;
  }

  // Draw; a frame the same as the one on screen is not presented again (the battery). While a
  // scene change is under way there is nothing whole to draw: the screen keeps what it has.
  if (!engine_.loading()) {
    uint64_t signature = scene_->prepare(engine_, output);
    if (scene_->complete() && (dirty_ || signature != shown_)) present(signature);
  }
  // The loop never runs faster than the display: a frame that ends before the display's next
  // refresh waits for it, whether it presented or not and whatever its drawing cost (a
  // present that waits for the refresh leaves nothing to wait; one that returns at once, as
  // a virtual display's or a software renderer's does, leaves the rest of the refresh), so
  // the game never spins a core. Fixed frames keep to their own time, so a recorded game runs
  // at its real speed on any display. A page's loop is paced by the browser.
  if (!page::inPage()) {
    const double frame = options_.fixedFrameTime > 0 ? options_.fixedFrameTime : displayFrame_;
    // Frames start a display frame apart; one that ran late starts the count again, so the
    // loop never hurries to catch up.
    due_ = std::max(due_, now) + static_cast<Uint64>(frame * ticks_);
    const Uint64 end = SDL_GetPerformanceCounter();
    if (end < due_)
      std::this_thread::sleep_for(std::chrono::duration<double>((due_ - end) / ticks_));
    else
      due_ = end;
  }
  // A timed run ends after its time, but never before the first frame was shown.
  if (options_.quitAfter > 0 && runTime_ >= options_.quitAfter && presented_) running_ = false;
  return running_;
}

}  // namespace

int runWindowed(Engine& engine, const FrontEndOptions& options) {
  std::unique_ptr<GameWindow> window = GameWindow::open(engine, options);
  if (!window) return 1;
  engine.showLoadFaults = true;
  if (page::inPage()) {
    // The browser owns a page's frame loop and calls it once a frame from now on, long
    // after this function has gone: the window is handed over for good.
    page::runFrameLoop([w = window.release()] { return w->frame(); });
    return 0;
  }
  while (window->frame()) {
  }
  return engine.loadFault() ? 2 : 0;
}

}  // namespace derrick
