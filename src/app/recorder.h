// derrick --record FILE: the session in the window, written as a play script that a
// headless run replays frame for frame. The file holds how the game started (the header),
// then the pointer as world points and the back key, flushed line by line, so a crash or a
// kill leaves a script that replays up to that point. F12, or the end of the session,
// closes it with a screenshot and "#=" lines of what the game showed then (each one a check
// once written with expect).
//
// It writes pointer positions and times only: nothing that names the player or the machine.
//
//   std::string error;
//   auto recorder = SessionRecorder::create("bug.play", 60, error);
//   recorder->start(engine, header);  // before the first scene loads
//   runWindowed(engine, {.watcher = recorder.get(), .fixedFrameTime = 1.0f / 60});
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "app/recording_header.h"
#include "app/recording_writer.h"
#include "platform/camera.h"
#include "platform/sdl/front_end.h"
#include "platform/small_file.h"

namespace derrick {

class SessionRecorder : public FrameWatcher {
 public:
  // The recording stops short of the longest play script the runner reads, leaving room
  // for its last lines.
  static constexpr size_t kLongestRecording = kScriptFileLimit - (1u << 20);

  // Makes FILE, never over an existing one; nullptr with the reason in error.
  static std::unique_ptr<SessionRecorder> create(const std::filesystem::path& file, int fps,
                                                 std::string& error);
  ~SessionRecorder() override;
  SessionRecorder(const SessionRecorder&) = delete;
  SessionRecorder& operator=(const SessionRecorder&) = delete;

  // Writes the header: call it before the first scene loads.
  void start(const RecordingHeader& header);

  void beforeFrame(Engine& engine) override;
  void afterFrame(Engine& engine) override;
  void reportKey(Engine& engine) override;
  void windowClosing(Engine& engine) override;

  long frames() const { return writer_.frames(); }
  bool recording() const { return file_ != nullptr; }
  // The game never ran a frame (no window could open): the file goes again.
  void discardIfEmpty();

  // The world point a replay presses for this screen point: four decimals, nudged inside
  // the frame where rounding would put it just outside (a finger cannot touch outside it).
  static WorldPoint replayable(const CameraView& view, Vec2 screen, Vec2 frameSize);
  // "bug.play" -> "bug": the start of the screenshots' names, in letters a name may hold.
  static std::string screenshotStem(const std::filesystem::path& file);

 private:
  SessionRecorder(std::FILE* file, std::filesystem::path path, int fps);
  void write(const std::string& line);
  void finish(Engine& engine, const std::string& screenshot);
  void close();
  void endState(Engine& engine);

  std::FILE* file_;
  std::filesystem::path path_;
  RecordingWriter writer_;
  std::optional<CameraView> view_;
  uint64_t sceneLoads_ = 0;
  bool started_ = false;
  size_t bytes_ = 0;
};

}  // namespace derrick
