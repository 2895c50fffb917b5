// Damaged layouts and art, one small fixture a row, each refused at load through the loader
// (the game ends such a run with status 2) with the file, the JSON path and what is wrong:
// never an abort, an overflow or memory without end. The fixtures live in
// faults/assets/layouts/bad/; the last row is the control that loads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "engine_fixture.h"
#include "platform/assets.h"
#include "platform/audio.h"
#include "platform/game_object.h"
#include "platform/image_info.h"
#include "platform/layout.h"
#include "platform/particles.h"
#include "platform/sprite.h"

namespace derrick {
namespace {

using testing::EngineTest;

struct Row {
  const char* fixture;  // faults/assets/layouts/bad/NAME.json
  int status;           // 2: refused at load; 0: loads
  const char* message;  // part of the refusal: the JSON path and the fault
};

const Row kRows[] = {
    // Animation clips.
    {"clip-fps-negative", 2,
     "/objects/1/components/1/clips/spin/fps: expected a number from 0.01 to 1000, found -8"},
    {"clip-fps-huge", 2, "/clips/spin/fps: expected a number from 0.01 to 1000, found 1e+30"},
    {"clip-loop-not-true-or-false", 2, "/clips/spin/loop: expected true or false"},
    {"clip-without-frames", 2, "/clips/spin/frames: a clip needs a list of one or more frames"},
    // SVG headers that say no sensible size.
    {"svg-width-dot", 2,
     "/objects/1/components/0/image: \"thing\" wants the image \"bad/width-dot\", but"},
    {"svg-width-sixty-digits", 2, "width-digits.svg gives no width and height from 1 to 1000000"},
    {"svg-huge", 2, "huge.svg gives no width and height from 1 to 1000000 pixels"},
    {"svg-no-size", 2, "no-size.svg gives no width and height"},
    // A PNG is decoded whole when drawn: one cut short is refused now, not at its first draw.
    {"png-cut-short", 2, "cut-short.png is cut short (its IDAT chunk runs past the end)"},
    // A prefab's components merged by an entry.
    {"prefab-component-not-an-object", 2,
     "/objects/1/prefab: prefab \"odd-components\": /components/0: every component is an "
     "object with a type"},
    {"component-type-not-a-string", 2, "/objects/1/components: a component needs a type"},
    // Sizes, counts and numbers that wrap.
    {"particle-burst-two-billion", 2,
     "/objects/1/components/0/burst: expected a whole number from 0 to 10000, found 2000000000"},
    {"particle-rate-a-billion", 2, "/rate: expected a number from 0 to 10000, found 1000000000.0"},
    {"tiled-million-units", 2, "/size: expected a number from 0 to 100000, found 1000000.0"},
    {"tiled-too-many-tiles", 2, "tiles; at most 10000 are drawn"},
    {"order-wraps", 2,
     "/order: expected a whole number from -1000000 to 1000000, found 4294967301"},
    {"scenery-not-true-or-false", 2, "/objects/1/scenery: expected true or false"},
    {"text-too-long", 2, "/objects/1/components/0/text: a text of 5000 bytes; at most 4096"},
    {"position-far-away", 2, "/objects/1/position: expected numbers from -100000"},
    {"scale-huge", 2, "/objects/1/scale: expected numbers from -10000"},
    {"camera-size-zero", 2, "/objects/0/components/0/size: expected a number from 0.01 to 10000"},
    {"colour-above-one", 2, "/color: expected a number from 0 to 1, found 2"},
    // Art and clips that would only fail once the scene runs.
    {"animation-frame-missing", 2,
     "/clips/spin/frames: \"wheel\" wants the image \"s9/nothing\", but"},
    {"particle-image-missing", 2,
     "/objects/1/components/0/image: \"stars\" wants the image \"fx/nothing\", but"},
    {"animation-unknown-clip", 2, "/objects/1/components/1/clip: no clip named \"spinn\""},
    // Names that leave the assets folder.
    {"image-absolute-path", 2,
     "\"/usr/share/pixmaps/debian-logo\" is an absolute path (names are paths inside the assets"},
    {"image-dot-dot", 2, "\"../../runner/sprites/ball\" is a name with \"..\""},
    {"prefab-absolute-path", 2, "not a prefab name: \"/etc/passwd\" is an absolute path"},
    {"sound-absolute-path", 2, "/clip: no sound file for \"/usr/share/sounds/alsa/Front_Center\""},
    // Prefabs of forty children built on prefabs of forty children: bounded, not 64,000.
    {"prefabs-multiplying", 2, "the layout builds more than 50000 objects, its prefabs' included"},
    // Text that only looks like a template: nobody builds it, so nothing follows it (the load
    // once aborted in a prefab no check had seen).
    {"prefab-named-in-a-text", 0, ""},
    // The control: every field above, done right.
    {"all-good", 0, ""},
};

// Counts how often its object is built.
class BuildCounter : public Component {
 public:
  static inline int built = 0;
  void configure(FieldReader&) override { ++built; }
};
DERRICK_COMPONENT(BuildCounter);

// Names up to four templates, as a scene script that copies them at run time does.
class TemplateFields : public Component {
 public:
  PrefabRef a, b, c, d;
  void configure(FieldReader& f) override {
    f.readPrefab("a", a);
    f.readPrefab("b", b);
    f.readPrefab("c", c);
    f.readPrefab("d", d);
  }
};
DERRICK_COMPONENT(TemplateFields);

class LayoutFaults : public EngineTest {
 protected:
  void SetUp() override { setAssetsDir(DERRICK_TEST_FIXTURES "/../faults/assets"); }
  // The status a run would end with, and the refusal.
  int load(const std::filesystem::path& file, std::string& message) {
    try {
      engine.layouts().build(file, engine.world());
    } catch (const LayoutError& e) {
      message = e.what();
      return 2;
    }
    return 0;
  }
  int loadText(const std::string& text, std::string& message) {
    try {
      engine.layouts().buildText(text, "deep.json", engine.world());
    } catch (const LayoutError& e) {
      message = e.what();
      return 2;
    }
    return 0;
  }
};

TEST_F(LayoutFaults, EachDamagedLayoutIsRefusedWithItsPath) {
  for (const Row& r : kRows) {
    SCOPED_TRACE(r.fixture);
    std::filesystem::path file =
        assetsDir() / "layouts" / "bad" / (std::string(r.fixture) + ".json");
    ASSERT_TRUE(std::filesystem::exists(file));
    size_t before = engine.world().allObjects().size();
    std::string message;
    EXPECT_EQ(load(file, message), r.status) << message;
    EXPECT_NE(message.find(r.message), std::string::npos) << message;
    if (r.status == 2) {
      EXPECT_EQ(message.rfind(file.string(), 0), 0u) << message;  // the file comes first
      EXPECT_EQ(engine.world().allObjects().size(), before);      // nothing of it stays
    }
  }
}

// A chain of children copied at every level took time and memory growing with its square:
// 3,000 levels (a 78 KB file) took 30 s and 1.7 GB. Now the depth is bounded and checked
// before anything is built.
TEST_F(LayoutFaults, DeepChildrenAreRefusedAtOnce) {
  auto chain = [](int levels) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < levels; ++i) text += R"({"name": "n", "children": [)";
    for (int i = 0; i < levels; ++i) text += "]}";
    return text + "]}";
  };
  struct Deep {
    int levels;
    int status;
    const char* message;
  } rows[] = {{3000, 2, "deep.json: nested deeper than 256 levels"},
              {20000, 2, "deep.json: nested deeper than 256 levels"},
              {70, 2, "children nest deeper than 64 levels"},
              {60, 0, ""}};
  for (const Deep& d : rows) {
    SCOPED_TRACE(d.levels);
    std::string message;
    EXPECT_EQ(loadText(chain(d.levels), message), d.status) << message;
    EXPECT_NE(message.find(d.message), std::string::npos) << message;
  }
}

// A template is checked once a scene, however many fields name it: 1,000 objects naming it
// four times each once built 4,000 trial copies (12.7 s). The prefab names itself as a
// template too, which ends there. Copies made while the scene runs are not checked again.
TEST_F(LayoutFaults, EachTemplateIsCheckedOnce) {
  std::string text = R"({"objects": [)";
  for (int i = 0; i < 1000; ++i)
    text += std::string(i ? "," : "") + R"({"name": "o)" + std::to_string(i) +
            R"(", "components": [{"type": "TemplateFields", "a": "prefab:counted",
              "b": "prefab:counted", "c": "prefab:counted", "d": "prefab:counted"}]})";
  text += "]}";
  BuildCounter::built = 0;
  std::string message;
  ASSERT_EQ(loadText(text, message), 0) << message;
  EXPECT_EQ(BuildCounter::built, 1);
  ASSERT_NE(engine.layouts().instantiate(PrefabRef{"counted"}, {}, {}), nullptr);
  EXPECT_EQ(BuildCounter::built, 2);  // the copy itself; its own template is not built again
  // The next scene checks its templates afresh.
  ASSERT_EQ(loadText(R"({"objects": [{"name": "x", "components":
                       [{"type": "TemplateFields", "a": "prefab:counted"}]}]})",
                     message),
            0)
      << message;
  EXPECT_EQ(BuildCounter::built, 3);
}

// A template field that names a prefab which cannot be built refuses the scene, naming the
// field: the art gathered for copies comes only from templates that were built.
TEST_F(LayoutFaults, ABrokenTemplateIsRefusedAtItsField) {
  std::string message;
  EXPECT_EQ(loadText(R"({"objects": [{"name": "x", "components":
                       [{"type": "TemplateFields", "b": "prefab:odd-components"}]}]})",
                     message),
            2);
  EXPECT_NE(message.find("/objects/0/components/0/b: the prefab \"odd-components\" cannot be "
                         "built"),
            std::string::npos)
      << message;
}

// A sound file larger than any sound of the game is refused where a layout names it: a
// sparse 4 GiB WAV as the music was once read whole (4.2 GB resident). Its length is read from
// its headers alone.
TEST_F(LayoutFaults, ASoundFileTooLargeIsRefusedAndNeverRead) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("derrick-sounds-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "layouts");
  std::filesystem::create_directories(dir / "sounds");
  setAssetsDir(dir);
#ifdef __EMSCRIPTEN__
  const auto huge = kMaxSoundFileBytes + 1;  // a browser's files are all in memory
#else
  const auto huge = 4ull << 30;
#endif
  {
    std::ofstream(dir / "sounds" / "music.wav") << "RIFF";
    std::filesystem::resize_file(dir / "sounds" / "music.wav", huge);  // sparse
  }
  // A WAV whose header says it is long: a second of 8-bit mono at 8 kHz, two seconds claimed.
  std::string wav = "RIFF----WAVEfmt ";
  auto le = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) wav += static_cast<char>((v >> (8 * i)) & 0xff);
  };
  le(16, 4), le(1, 2), le(1, 2), le(8000, 4), le(8000, 4), le(1, 2), le(8, 2);
  wav += "data";
  le(16000, 4);
  wav += std::string(8000, '\x80');
  std::ofstream(dir / "sounds" / "short.wav", std::ios::binary) << wav;
  EXPECT_EQ(clipLength("music"), 0);
  EXPECT_FLOAT_EQ(clipLength("short"), 2.0f);
  std::string message;
  EXPECT_EQ(loadText(R"({"objects": [{"name": "band", "components":
                       [{"type": "SoundSource", "clip": "music", "stream": true}]}]})",
                     message),
            2);
  EXPECT_NE(
      message.find("/objects/0/components/0/clip: " + (dir / "sounds" / "music.wav").string() +
                   " is larger than 16777216 bytes"),
      std::string::npos)
      << message;
  EXPECT_EQ(loadText(R"({"objects": [{"name": "band", "components":
                       [{"type": "SoundSource", "clip": "short"}]}]})",
                     message),
            0)
      << message;
  std::filesystem::remove_all(dir);
}

// An animation clip plays without reading outside its frames whatever its clock says; a
// particle effect played over and over keeps a bounded number of particles.
TEST_F(LayoutFaults, RunTimeLimitsHoldOnTheirOwn) {
  GameObject& o = make("wheel");
  o.add<Sprite>().setImage("ball");
  Animator& a = o.add<Animator>();
  a.clips.push_back({"spin", {"ball", "dot"}, 1000, true});
  a.clip = "spin";
  engine.world().startPending();
  for (int i = 0; i < 2000; ++i) engine.frame(3.7f);
  EXPECT_TRUE(o.get<Sprite>()->image() == "ball" || o.get<Sprite>()->image() == "dot");

  ParticleEffect& p = make("stars").add<ParticleEffect>();
  p.burst = ParticleEffect::kMaxParticles;
  p.lifetime = 3600;
  engine.world().startPending();
  for (int i = 0; i < 5; ++i) p.play();
  EXPECT_EQ(p.particles().size(), static_cast<size_t>(ParticleEffect::kMaxParticles));

  // A hundred effects at their most keep the scene's bound together, and what goes is counted
  // off.
  std::vector<ParticleEffect*> more;
  for (int i = 0; i < 100; ++i) {
    ParticleEffect& e = make("more").add<ParticleEffect>();
    e.burst = ParticleEffect::kMaxParticles;
    e.lifetime = 1;
    more.push_back(&e);
  }
  engine.world().startPending();
  for (ParticleEffect* e : more) e->play();
  EXPECT_EQ(ParticleEffect::alive(), ParticleEffect::kMaxSceneParticles);
  size_t all = p.particles().size();
  for (ParticleEffect* e : more) all += e->particles().size();
  EXPECT_EQ(all, static_cast<size_t>(ParticleEffect::kMaxSceneParticles));
  run(2);  // the hundred's particles live a second
  EXPECT_EQ(ParticleEffect::alive(), ParticleEffect::kMaxParticles);
}

// A PNG's chunks must be whole: each way of cutting or breaking one is named.
TEST(ImageHeaders, APngMustBeWhole) {
  std::ifstream in(std::filesystem::path(DERRICK_TEST_FIXTURES) / ".." / "faults" / "assets" /
                       "sprites" / "tile.png",
                   std::ios::binary);
  const std::string good((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(pngProblem(good), "");
  std::string damaged = good;
  damaged[45] ^= 0x10;  // inside the image data
  const std::pair<std::string, const char*> cases[] = {
      {good.substr(0, good.size() - 12), "is cut short (no IEND chunk at its end)"},
      {good.substr(0, 50), "is cut short (its IDAT chunk runs past the end)"},
      {damaged, "is damaged (the checksum of its IDAT chunk is wrong)"},
      {good.substr(0, 33) + good.substr(good.size() - 12), "holds no image data"},
      {"GIF89a" + good.substr(6), "has no PNG header"},
  };
  for (const auto& [bytes, why] : cases) EXPECT_EQ(pngProblem(bytes), why);
}

// The header parser says "no size" to anything but plain numbers of pixels.
TEST(ImageHeaders, OnlyPlainSizesAreRead) {
  std::filesystem::path dir =
      std::filesystem::path(DERRICK_TEST_FIXTURES) / ".." / "faults" / "assets" / "sprites";
  EXPECT_EQ(imagePixelSize(dir / "ball.svg").value_or(Vec2{}).x, 100);
  for (const char* bad :
       {"bad/width-dot.svg", "bad/width-digits.svg", "bad/huge.svg", "bad/no-size.svg"})
    EXPECT_FALSE(imagePixelSize(dir / bad)) << bad;
}

}  // namespace
}  // namespace derrick
