/*
 * Keeps a session as replayable script text, one flushed line at a time. Each frame passes through
 * twice: beforeFrame() saves the camera view, then afterFrame() turns the pointer into a world
 * point through that view and hands it to the writer, whose lines come back through write(). The
 * open file handle doubles as the recording state: once it is null, through an ending, the size
 * limit or a failed write, the frame and ending calls return at once. An ending lets the writer
 * catch up first, then adds the closing lines, then closes.
 */
#include "app/recorder.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <map>

#include "platform/engine.h"
#include "platform/sprite.h"

namespace derrick {

namespace {

// 1.23456 becomes 1.2346. Points are written with four decimals, so rounding first means the point
// tested against the frame's edge is the one a replay reads.
double fourDecimals(double v) { return std::round(v * 1e4) / 1e4; }

// A name a play script can quote.
bool quotable(const std::string& name) {
  if (name.empty()) return false;
  // The unsigned type matters: as signed chars, the bytes of a UTF-8 letter would be negative and
  // fail the control character test.
  for (unsigned char c : name)
    if (c == '"' || c < 0x20 || c == 0x7f) return false;
  return true;
}

}  // namespace

std::unique_ptr<SessionRecorder> SessionRecorder::create(const std::filesystem::path& file, int fps,
                                                         std::string& error) {
  // "x": never over an existing file (an earlier recording is not lost), nor through a link.
  std::FILE* f = std::fopen(file.c_str(), "wx");
  if (!f) {
    error = errno == EEXIST ? "it already exists; record to a new file" : std::strerror(errno);
    return nullptr;
  }
  // The constructor is private, so std::make_unique cannot reach it. The new object owns f from
  // here on.
  return std::unique_ptr<SessionRecorder>(new SessionRecorder(f, file, fps));
}

// The writer's callback holds this object's address, so the recorder must stay where it was built;
// its copy operations are deleted.
SessionRecorder::SessionRecorder(std::FILE* file, std::filesystem::path path, int fps)
    : file_(file),
      path_(std::move(path)),
      writer_(fps, [this](const std::string& line) { write(line); }) {}

SessionRecorder::~SessionRecorder() { close(); }

// Safe to repeat: the null handle makes a second call do nothing, as when the destructor follows
// finish().
void SessionRecorder::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

void SessionRecorder::write(const std::string& line) {
  if (!file_) return;
  // The extra 1 is the line end. The line that would cross the limit is dropped whole, so the
  // script never ends in half a command.
  if (bytes_ + line.size() + 1 > kLongestRecording) {
    // Put straight into the file, since write() would meet the same limit again. The room left
    // above the limit takes it.
    std::fputs("# the recording stops here: a longer one could not be replayed\n", file_);
    std::fclose(file_);
    file_ = nullptr;
    std::fprintf(stderr, "derrick: %s is as long as a recording may be; it stops here\n",
                 path_.c_str());
    return;
  }
  bytes_ += line.size() + 1;
  // One write a line, pushed out at once: a kill leaves whole lines behind.
  std::string text = line + "\n";
  std::fputs(text.c_str(), file_);
  if (std::fflush(file_) != 0 || std::ferror(file_)) {
    std::fprintf(stderr, "derrick: cannot write the recording %s (%s); it ends here\n",
                 path_.c_str(), std::strerror(errno));
    close();
  }
}

void SessionRecorder::start(const RecordingHeader& header) {
  write(
      "# A session of Derrick, recorded in the window. Replay it: derrick --headless --script "
      "FILE");
  for (const std::string& line : headerLines(header)) write(line);
}

void SessionRecorder::beforeFrame(Engine& engine) {
  if (!file_) return;
  // Scene loads up to the first frame are the starting point, so only later ones get a note.
  if (!started_) {
    started_ = true;
    sceneLoads_ = engine.sceneLoads();
    std::fprintf(stderr, "derrick: recording to %s; F12 marks the moment to report\n",
                 path_.c_str());
  }
  // Taken before the frame runs, because game code may move the camera or load another scene
  // during it. With no camera the view is empty, and the writer gets no point for a press.
  Camera* cam = mainCamera();
  view_ = cam ? std::optional<CameraView>(cam->view()) : std::nullopt;
}

void SessionRecorder::afterFrame(Engine& engine) {
  if (!file_) return;
  const Input& in = engine.input();
  PointerFrame f;
  f.wentDown = in.primaryWentDown();
  f.held = in.primaryHeld();
  f.wentUp = in.primaryWentUp();
  f.backHeld = in.backHeld();
  // The frame's pointer as the view the frame began with saw it, as a replay aims it.
  if (view_ && (f.wentDown || f.held || f.wentUp))
    f.at = replayable(*view_, in.primaryPosition(), engine.screenSize);
  // The frame goes in before the notes below, so the writer has counted it and a note can be
  // placed after it.
  writer_.frame(f);

  const auto& touches = in.touches();
  // Tied to a touch beginning: two fingers resting for 200 frames give one note, not 200.
  if (touches.size() > 1 && std::any_of(touches.begin(), touches.end(), [](const Touch& t) {
        return t.phase == TouchPhase::Began;
      }))
    writer_.note("a second finger touched here; only the first one is recorded");
  if (engine.sceneLoads() != sceneLoads_) {
    sceneLoads_ = engine.sceneLoads();
    writer_.note("scene " + std::to_string(engine.sceneIndex()));
  }
}

void SessionRecorder::reportKey(Engine& engine) {
  if (!file_) return;
  // finish() closes the file, so a second report key, or the window closing later, finds no
  // recording and writes nothing more.
  finish(engine, screenshotStem(path_) + "-report.png");
  std::fprintf(stderr, "derrick: report marked; the recording %s ends here\n", path_.c_str());
}

void SessionRecorder::windowClosing(Engine& engine) {
  if (!file_) return;
  finish(engine, screenshotStem(path_) + "-end.png");
  std::fprintf(stderr, "derrick: the session is recorded in %s\n", path_.c_str());
}

void SessionRecorder::finish(Engine& engine, const std::string& screenshot) {
  // First of all, so that a press or back key still held back by the writer is written and the
  // waits reach the last frame; the screenshot then shows that frame.
  writer_.end();
  if (engine.quitRequested())
    write("# the game quit here, as the player asked (a replay ends with this frame)");
  else
    write("screenshot \"" + screenshot + "\"");
  endState(engine);
  close();
}

// What the game shows now, as lines a developer turns into checks: the scene, and where
// each visible object with a name of its own is.
void SessionRecorder::endState(Engine& engine) {
  write(
      "# What the game showed at the end: each #= line holds there; write expect for #= to "
      "check it.");
  write("#= scene " + std::to_string(engine.sceneIndex()));
  std::vector<GameObject*> objects = engine.world().allObjects();
  // Counted in a pass of its own, because a name is usable only if one live object has it. The
  // count includes objects without a sprite: a sprite sharing its name with a plain live object is
  // left out too.
  std::map<std::string, int> named;
  auto live = [](const GameObject* o) { return o->activeInHierarchy() && !o->destroying(); };
  for (const GameObject* o : objects)
    if (live(o)) ++named[o->name()];
  for (const GameObject* o : objects) {
    if (!live(o) || !o->get<Sprite>() || named[o->name()] != 1 || !quotable(o->name())) continue;
    Vec3 p = o->position();
    write("#= position \"" + o->name() + "\" " + shortDecimal(p.x) + " " + shortDecimal(p.y) +
          " within 0.001");
  }
}

void SessionRecorder::discardIfEmpty() {
  // A recording with even one frame is kept.
  if (frames() > 0) return;
  close();
  std::error_code ec;
  // With the error code argument a failed removal is ignored and does not throw.
  std::filesystem::remove(path_, ec);
}

WorldPoint SessionRecorder::replayable(const CameraView& view, Vec2 screen, Vec2 frameSize) {
  screen.x = std::clamp(screen.x, 0.0f, frameSize.x);
  screen.y = std::clamp(screen.y, 0.0f, frameSize.y);
  Vec3 w = view.screenToWorld(screen, frameSize);
  WorldPoint p{fourDecimals(w.x), fourDecimals(w.y)};
  // A point on the frame's edge may round to just outside it: step it back in.
  constexpr float kInside = 1e-3f;
  // One step is the smallest change four decimals can hold. At 100 pixels per world unit it is
  // 0.01 pixel, while rounding moves a point at most 0.005 pixel, so one step brings it back in.
  // The loop allows 16 for views drawn larger.
  constexpr double kStep = 1e-4;
  for (int i = 0; i < 16; ++i) {
    Vec2 s = view.worldToScreen({static_cast<float>(p.x), static_cast<float>(p.y), 0}, frameSize);
    bool moved = false;
    if (s.x < kInside) p.x += kStep, moved = true;
    if (s.x > frameSize.x - kInside) p.x -= kStep, moved = true;
    // Screen y grows downward and world y upward, so a point too near the top moves down by
    // lowering its world y.
    if (s.y < kInside) p.y -= kStep, moved = true;
    if (s.y > frameSize.y - kInside) p.y += kStep, moved = true;
    if (!moved) break;
    p = {fourDecimals(p.x), fourDecimals(p.y)};
  }
  return p;
}

std::string SessionRecorder::screenshotStem(const std::filesystem::path& file) {
  std::string stem = file.stem().string(), out;
  for (char c : stem) {
    // Tested byte by byte: "my run" gives "my_run", and a letter of two UTF-8 bytes gives two
    // underscores.
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '-' || c == '_' || c == '.';
    out += plain ? c : '_';
  }
  // Leading dots go, so the screenshot is not a hidden file. A stem of dots alone is erased
  // completely and falls back to "recording".
  out.erase(0, out.find_first_not_of('.'));
  return out.empty() ? "recording" : out;
}

}  // namespace derrick
