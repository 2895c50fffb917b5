// Turns what the game saw of the pointer and the back key, frame by frame, into the lines
// of a play script that gives a headless run the same input on the same frames.
//
// Every command the runner runs takes a known number of frames (press at, move to, release:
// one; tap at: two; key back T: T's frames and one more), so the writer counts the script's
// frames against the game's and fills the gaps with waits. Idle time is written as it
// passes, a second at a time, so a crash or a kill loses at most the last second of play.
//
//   RecordingWriter w(60, [&](const std::string& line) { file << line << '\n'; });
//   w.frame({.wentDown = true, .held = true, .at = WorldPoint{1, 2}});
//   w.frame({.wentUp = true, .at = WorldPoint{1, 2}});  // the two frames: "tap at 1 2"
//   w.end();
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace derrick {

// A world point as a recording writes it (doubles: four decimals of a far point survive).
struct WorldPoint {
  double x = 0, y = 0;
};

// The primary pointer and the back key as one frame of the game saw them.
struct PointerFrame {
  bool wentDown = false, held = false, wentUp = false;
  std::optional<WorldPoint> at;  // the pointer's world point; none when no camera shows it
  bool backHeld = false;
};

// A number as a recording writes it: at most four decimals, no trailing zeros ("-8.17").
std::string shortDecimal(double v);

class RecordingWriter {
 public:
  using Lines = std::function<void(const std::string& line)>;
  RecordingWriter(int fps, Lines out);

  // One frame the game ran.
  void frame(const PointerFrame& f);
  // A comment at this point of the session (written after the frames so far, where it can).
  void note(const std::string& text);
  // Everything seen so far goes out, up to the last frame; the caller may add lines after.
  void end();
  // A line of the caller's own, after the frames so far (end() first).
  void line(const std::string& text) { out_(text); }

  long frames() const { return frame_; }

 private:
  struct Press {
    long frame;
    std::string at;  // "X Y" as written
  };
  static std::string point(WorldPoint p);
  void settlePress();
  void settleIdle();
  void emit(const std::string& command, long firstFrame, long frames);
  void waitFrames(long n);
  void keyBack(long from, long until);

  int fps_;
  Lines out_;
  long frame_ = 0;              // frames the game has run
  long script_ = 0;             // frames the lines so far take in a replay
  std::optional<Press> press_;  // a press not yet written: the next frame may make it a tap
  bool down_ = false;           // the pointer is down, as written
  std::string at_;              // where the written pointer is
  std::optional<long> backSince_;
};

}  // namespace derrick
