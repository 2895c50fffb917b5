// The real front end on SDL2: window, renderer, mixer, fonts and events.
#pragma once

#include <functional>
#include <string>

#include "platform/engine.h"

namespace derrick {

// Watches the window's frames one by one (a recording of the session).
class FrameWatcher {
 public:
  virtual ~FrameWatcher() = default;
  // Around each frame the game runs: before it, the frame's events are queued, not yet seen.
  virtual void beforeFrame(Engine& engine) = 0;
  virtual void afterFrame(Engine& engine) = 0;
  // The player pressed the report key, F12.
  virtual void reportKey(Engine& engine) = 0;
  // The last frame has run; the window closes.
  virtual void windowClosing(Engine& engine) = 0;
};

struct FrontEndOptions {
  int width = 1200, height = 800;
  bool adsOverlay = false;
  double quitAfter = 0;
  std::string title = "Derrick";
  FrameWatcher* watcher = nullptr;
  // When set, every frame counts exactly this much game time (the headless clock), and the
  // loop keeps to it in real time.
  float fixedFrameTime = 0;
};

// Opens the game window and runs the frame loop until the player quits. Returns the exit
// status; without a display it says so in one line and returns 1; 2 when a scene's layout
// was refused (the window then showed what was wrong until it was closed).
int runWindowed(Engine& engine, const FrontEndOptions& options);

// Draws the current frame with the software renderer into an off-screen picture and saves it
// as a PNG (headless screenshots). The picture is as a window of that size would show the
// game: the scene frame (engine.screenSize) fitted into it, with the world's margins around
// it. Without a size, the picture is the scene frame itself.
bool saveScreenshot(Engine& engine, Vec2 picture, const std::string& file, std::string& error);
bool saveScreenshot(Engine& engine, const std::string& file, std::string& error);

}  // namespace derrick

struct SDL_Surface;
namespace derrick {

// The frame that saveScreenshot writes, drawn into the off-screen surface (owned by the
// front end, valid until the next call); nullptr with the reason in error.
SDL_Surface* renderOffscreen(Engine& engine, Vec2 picture, std::string& error);
SDL_Surface* renderOffscreen(Engine& engine, std::string& error);

}  // namespace derrick
