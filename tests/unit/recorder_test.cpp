// How a recording file begins and ends: never over another file, closed by the report key
// or the end of the session with a screenshot and what the game showed, or by the game's
// own quit without one.
#include "app/recorder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/sprite.h"

namespace derrick {
namespace {

// Each test gets its own folder and its own engine, holding a camera, two sprites that share a
// name and one whose name contains quotes. A test makes a recorder, runs frames through it, closes
// it one way or another, then reads the file back as text.
class RecorderTest : public ::testing::Test {
 protected:
  // The test's own name too: under node every process has the same id, and the tests run
  // side by side.
  std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) /
                              ("derrick-recorder-" + std::to_string(::getpid()) + "-" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name());
  Engine engine;

  void SetUp() override {
    // A folder left behind by a killed run with the same process id would still hold its
    // recordings, and create refuses a file that exists.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    GameObject& cam = engine.world().create("Main Camera");
    cam.setLocalPosition({0, 0, -10});
    cam.add<Camera>();
    GameObject& ball = engine.world().create("ball");
    ball.setLocalPosition({1.25f, -2});
    ball.add<Sprite>();
    engine.world().create("ball").add<Sprite>();        // a name two objects share says nothing
    engine.world().create("say \"hi\"").add<Sprite>();  // nor one a script cannot quote
    engine.world().startPending();
  }
  void TearDown() override {
    // The flag lives outside the fixture's engine, so a quit set by one test would otherwise carry
    // over to the next test in the same process.
    app().quitRequested = false;
    std::filesystem::remove_all(dir);
  }

  // The rate of 60 matches the step used by frames(), so n frames are written as n/60 seconds of
  // waiting.
  std::unique_ptr<SessionRecorder> recorder(const std::string& name) {
    std::string error;
    auto r = SessionRecorder::create(dir / name, 60, error);
    EXPECT_TRUE(r) << error;
    r->start({});
    return r;
  }
  // The recorder brackets every engine frame: one call before the frame runs and one after it, in
  // that order.
  void frames(SessionRecorder& r, int n) {
    for (int i = 0; i < n; ++i) {
      r.beforeFrame(engine);
      engine.frame(1.0f / 60);
      r.afterFrame(engine);
    }
  }
  // A missing file reads as an empty string, so checks that something is absent mean little
  // without one that finds expected text.
  std::string read(const std::string& name) {
    std::ifstream in(dir / name);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

TEST_F(RecorderTest, TheEndOfTheSessionShowsWhereThingsWere) {
  auto r = recorder("bug.play");
  frames(*r, 3);
  r->windowClosing(engine);
  std::string text = read("bug.play");
  EXPECT_NE(text.find("#@ recording 1\n"), std::string::npos);
  // Three frames at 60 per second make 0.05 s, and the picture takes its name from the file's
  // stem, bug, plus "-end".
  EXPECT_NE(text.find("\nwait 0.05\nscreenshot \"bug-end.png\"\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\n#= scene -1\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("\"ball\""), std::string::npos) << text;
  // This searches the whole file, so any recorded line containing the letters "hi", even inside
  // another word, fails here.
  EXPECT_EQ(text.find("hi"), std::string::npos) << text;
  // Once closed, nothing more is written.
  frames(*r, 120);
  r->windowClosing(engine);
  EXPECT_EQ(read("bug.play"), text);
}

TEST_F(RecorderTest, TheReportKeyEndsTheRecordingThere) {
  // With a unique name free of quotes, this object can now be reported; it was never moved, hence
  // the position 0 0 below.
  engine.world().findAny("say \"hi\"")->setName("cloud");
  auto r = recorder("report.play");
  frames(*r, 2);
  r->reportKey(engine);
  // Ninety frames are 1.5 s, long enough for a recording still open to write the "wait 1" that is
  // ruled out below.
  frames(*r, 90);
  r->windowClosing(engine);
  std::string text = read("report.play");
  EXPECT_NE(text.find("\nwait 0.0333\nscreenshot \"report-report.png\"\n"), std::string::npos)
      << text;
  EXPECT_EQ(text.find("end.png"), std::string::npos) << text;
  EXPECT_EQ(text.find("wait 1"), std::string::npos) << text;
  EXPECT_NE(text.find("\n#= position \"cloud\" 0 0 within 0.001\n"), std::string::npos) << text;
}

TEST_F(RecorderTest, AGameThatQuitGetsNoScreenshot) {
  auto r = recorder("quit.play");
  frames(*r, 1);
  // Set before windowClosing, since the closing call is where the ending is chosen.
  app().quitRequested = true;
  r->windowClosing(engine);
  std::string text = read("quit.play");
  EXPECT_EQ(text.find("screenshot"), std::string::npos) << text;
  EXPECT_NE(text.find("\n# the game quit here"), std::string::npos) << text;
}

TEST_F(RecorderTest, NeverOverAnotherFile) {
  std::ofstream(dir / "kept.play") << "an earlier recording\n";
  std::string error;
  EXPECT_FALSE(SessionRecorder::create(dir / "kept.play", 60, error));
  EXPECT_EQ(error, "it already exists; record to a new file");
  EXPECT_EQ(read("kept.play"), "an earlier recording\n");
  // Missing parent folders are not created; the system's own error text is passed on.
  EXPECT_FALSE(SessionRecorder::create(dir / "no-folder" / "x.play", 60, error));
  EXPECT_EQ(error, "No such file or directory");
  // A window that never opened leaves no file behind.
  auto r = recorder("never.play");
  // The helper has already called start, but no frame has run, and that still counts as empty.
  r->discardIfEmpty();
  EXPECT_FALSE(std::filesystem::exists(dir / "never.play"));
}

// The folder and only the last extension go, so v1.2.play keeps v1.2. A leading dot is dropped, a
// space, quote or exclamation mark becomes an underscore, and a name with nothing left falls back
// to "recording".
TEST(Recorder, ScreenshotNamesAreTheRecordingsOwn) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"bug.play", "bug"},         {"some/folder/bug.play", "bug"},
      {"my bug!.play", "my_bug_"}, {".hidden.play", "hidden"},
      {"...", "recording"},        {"x\"y.play", "x_y"},
      {"plain", "plain"},          {"v1.2.play", "v1.2"},
  };
  for (const auto& [file, stem] : cases)
    EXPECT_EQ(SessionRecorder::screenshotStem(file), stem) << file;
}

TEST(Recorder, PointsOnTheFramesEdgeStayOnIt) {
  // A view whose edges fall between four-decimal world points.
  CameraView view{{0.123456f, -0.0000321f, -10}, {4.8f * 1.00003f, 3.2f * 1.00003f}};
  const Vec2 frame{1200, 800};
  for (Vec2 edge : {Vec2{0, 0}, Vec2{1200, 800}, Vec2{0, 800}, Vec2{1200, 0}, Vec2{600, 0}}) {
    WorldPoint p = SessionRecorder::replayable(view, edge, frame);
    Vec2 s = view.worldToScreen({static_cast<float>(p.x), static_cast<float>(p.y), 0}, frame);
    // Both ends are inclusive: 0 and 1200 are still on the frame, but a hair beyond either is not.
    EXPECT_TRUE(s.x >= 0 && s.x <= frame.x && s.y >= 0 && s.y <= frame.y)
        << edge.x << "," << edge.y << " came back at " << s.x << "," << s.y;
    // Staying inside is not enough: the point may shift by at most a tenth of a pixel from the
    // edge that was pressed.
    EXPECT_NEAR(s.x, edge.x, 0.1);
    EXPECT_NEAR(s.y, edge.y, 0.1);
  }
}

}  // namespace
}  // namespace derrick
