// The lines a recording writes for what the game saw, frame by frame.
#include "app/recording_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace derrick {
namespace {

// One frame of a case, short to write: '.' nothing, 'd' down, 'h' held, 'u' up, 'b' the back
// key held (alone or after the pointer's letter), each with the point where it matters.
struct F {
  const char* what;
  double x = 0, y = 0;
};

std::vector<std::string> lines(int fps, const std::vector<F>& frames, bool end = true) {
  std::vector<std::string> out;
  RecordingWriter w(fps, [&](const std::string& l) { out.push_back(l); });
  for (const F& f : frames) {
    std::string s = f.what;
    PointerFrame p;
    p.wentDown = s.find('d') != std::string::npos;
    p.held = p.wentDown || s.find('h') != std::string::npos;
    p.wentUp = s.find('u') != std::string::npos;
    p.backHeld = s.find('b') != std::string::npos;
    if (p.wentDown || p.held || p.wentUp) p.at = WorldPoint{f.x, f.y};
    w.frame(p);
  }
  if (end) w.end();
  return out;
}

using Lines = std::vector<std::string>;

TEST(RecordingWriter, PointerFramesBecomeTheRunnersCommands) {
  struct Case {
    const char* name;
    std::vector<F> frames;
    Lines want;
  };
  const std::vector<Case> cases = {
      {"down then up at the same point is a tap",
       {{"."}, {"d", 1, 2}, {"u", 1, 2}},
       {"wait 0.0167", "tap at 1 2"}},
      {"a held press waits between press and release",
       {{"d", 1, 2}, {"h", 1, 2}, {"h", 1, 2}, {"u", 1, 2}},
       {"press at 1 2", "wait 0.0333", "release"}},
      {"a free path is a move a frame, and a release where it ends",
       {{"d", 1, 2}, {"h", 1.5, 2}, {"h", 1.5, 2}, {"h", 2, 2.25}, {"u", 2.5, 2.5}},
       {"press at 1 2", "move to 1.5 2", "wait 0.0167", "move to 2 2.25", "release at 2.5 2.5"}},
      {"a move smaller than the fourth decimal is no move",
       {{"d", 1, 2}, {"h", 1.00001, 2}, {"u", 1.00002, 2}},
       {"press at 1 2", "wait 0.0167", "release"}},
      {"down and up with a move between them is no tap",
       {{"d", 1, 2}, {"u", 3, 4}},
       {"press at 1 2", "release at 3 4"}},
      {"the back key held three frames, then let go",
       {{"b"}, {"b"}, {"b"}, {"."}, {"d", 1, 1}, {"u", 1, 1}},
       {"key back 0.05", "tap at 1 1"}},
      {"the back key for one frame",
       {{"."}, {"b"}, {"."}, {"."}},
       {"wait 0.0167", "key back", "wait 0.0167"}},
      {"a press on the frame the back key goes up plays a frame late",
       {{"b"}, {"b"}, {"d", 1, 1}, {"u", 1, 1}},
       {"key back 0.0333", "# the next line plays 1 frame later than it happened", "tap at 1 1"}},
      {"the pointer still down at the end",
       {{"d", 1, 2}, {"h", 1, 2}, {"h", 1, 2}},
       {"press at 1 2", "wait 0.0333"}},
      {"the back key still held at the end",
       {{"."}, {"b"}, {"b"}},
       {"wait 0.0167", "key back 0.0333"}},
      {"a release with no press seen is nothing", {{"u", 1, 1}, {"."}}, {"wait 0.0333"}},
      {"negative zero is written as zero",
       {{"d", -0.00001, -0.00004}, {"u", -0.00001, -0.00004}},
       {"tap at 0 0"}},
  };
  for (const Case& c : cases) EXPECT_EQ(lines(60, c.frames), c.want) << c.name;
}

TEST(RecordingWriter, IdleTimeIsWrittenAsItPasses) {
  // 2.5 s of nothing at 60 fps: each second is out before the session ends, so a kill
  // loses at most the last one.
  std::vector<F> idle(150, F{"."});
  EXPECT_EQ(lines(60, idle, false), (Lines{"wait 1", "wait 1"}));
  EXPECT_EQ(lines(60, idle), (Lines{"wait 1", "wait 1", "wait 0.5"}));
  // Nor is a held pointer's time kept back: only a press waiting to see if it is a tap.
  std::vector<F> hold(61, F{"h", 1, 1});
  hold.front() = {"d", 1, 1};
  EXPECT_EQ(lines(60, hold, false), (Lines{"press at 1 1", "wait 1"}));
  // Another frame rate counts its own frames.
  EXPECT_EQ(lines(25, std::vector<F>(26, F{"."})), (Lines{"wait 1", "wait 0.04"}));
}

TEST(RecordingWriter, NotesComeAfterTheFramesBeforeThem) {
  Lines out;
  RecordingWriter w(60, [&](const std::string& l) { out.push_back(l); });
  for (int i = 0; i < 3; ++i) w.frame({});
  w.note("scene 2");
  w.end();
  EXPECT_EQ(out, (Lines{"wait 0.05", "# scene 2"}));
  EXPECT_EQ(w.frames(), 3);
}

TEST(RecordingWriter, WaitsTheRunnerCountsBackToTheSameFrames) {
  // Every frame count at every frame rate a recording may have comes back exactly.
  for (int fps : {1, 24, 30, 60, 144, 1000})
    for (long n = 1; n <= 3 * fps; n += std::max(1, fps / 30)) {
      std::vector<std::string> out;
      RecordingWriter w(fps, [&](const std::string& l) { out.push_back(l); });
      for (long i = 0; i < n; ++i) w.frame({});
      w.end();
      long frames = 0;
      for (const std::string& l : out) frames += std::lround(std::stod(l.substr(5)) * fps);
      ASSERT_EQ(frames, n) << fps << " fps";
    }
}

TEST(RecordingWriter, ShortDecimals) {
  const std::vector<std::pair<double, const char*>> cases = {
      {0, "0"},
      {2, "2"},
      {1.5, "1.5"},
      {-8.17, "-8.17"},
      {0.00004, "0"},
      {-0.00004, "0"},
      {0.00006, "0.0001"},
      {1234.56789, "1234.5679"},
      {-1e-9, "0"},
      {0.016666, "0.0167"},
      {-3.5, "-3.5"},
  };
  for (auto [v, want] : cases) EXPECT_EQ(shortDecimal(v), want) << v;
}

}  // namespace
}  // namespace derrick
