// The command line: numbers are read the same on every target, 32-bit ones included.
#include "app/options.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "app/storm.h"
#include "platform/object_id.h"
#include "shell/scene_table.h"

namespace derrick {
namespace {

// The program name goes in first because argv starts with it, and before the pointers are taken
// because an insertion may move the strings. `args` is held by value, so the pointers stay valid
// throughout parseOptions().
std::optional<Options> parse(std::vector<std::string> args) {
  args.insert(args.begin(), "derrick");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return parseOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(Options, SeedTakesEveryThirtyTwoBitValueAndNothingElse) {
  // The last value is 2^32 - 1, the largest seed. std::stoul can check it on every target, as
  // unsigned long has at least 32 bits.
  for (const char* good : {"0", "5", "4294967295"}) {
    auto o = parse({"--seed", good});
    ASSERT_TRUE(o) << good;
    EXPECT_EQ(o->seed, std::stoul(good)) << good;
  }
  // 4294967296 is one too many, and the longer number overflows 64 bits as well. The C conversion
  // functions would wrap "-1", skip the space in " 5" and stop quietly at the x in "5x", so these
  // need refusing explicitly.
  for (const char* bad : {"-1", "4294967296", "99999999999999999999", "", "5x", " 5", "0x10"}) {
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(parse({"--seed", bad})) << '"' << bad << '"';
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("--seed"), std::string::npos);
  }
}

TEST(Options, SceneAndFramesStayInTheirRanges) {
  const std::string last = std::to_string(kLastScene), past = std::to_string(kSceneCount);
  EXPECT_EQ(parse({"--scene", last.c_str()})->scene, kLastScene);
  EXPECT_EQ(parse({"--fps", "1000"})->fps, 1000);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(parse({"--scene", past.c_str()}));
  EXPECT_FALSE(parse({"--fps", "0"}));
  ::testing::internal::GetCapturedStderr();
}

TEST(ObjectIdHash, SlotAndGenerationBothCount) {
  std::unordered_set<size_t> seen;
  for (uint32_t slot : {1u, 2u, 0xffffffffu})
    for (uint32_t generation : {1u, 2u, 0xffffffffu})
      seen.insert(std::hash<ObjectId>{}(ObjectId{slot, generation}));
  // Three slots times three generations. A hash that ignored either part would leave at most 3
  // different values.
  EXPECT_EQ(seen.size(), 9u);
}

}  // namespace
}  // namespace derrick

namespace derrick {

// The storm's replay line is the run's whole command, each word as a shell reads it back,
// with the failing scene and the seed: nothing of the run (its frame rate, its folders) is
// dropped.
TEST(StormReplay, TheLineIsTheWholeCommand) {
  struct Case {
    std::vector<std::string> command;
    int scene;
    const char* line;
  } cases[] = {
      {{"derrick", "--headless", "--monkey", "50", "--fps", "30"},
       4,
       "derrick --headless --monkey 50 --fps 30 --seed 1 --scene 4"},
      {{"./build/derrick", "--headless", "--scene", "2", "--monkey", "9", "--seed", "1", "--size",
        "600x400"},
       2,
       "./build/derrick --headless --scene 2 --monkey 9 --seed 1 --size 600x400"},
      {{"derrick", "--headless", "--monkey", "5", "--settings", "my settings", "--assets", "it's"},
       0,
       "derrick --headless --monkey 5 --settings 'my settings' --assets 'it'\\''s' --seed 1 "
       "--scene 0"},
  };
  for (const Case& c : cases) EXPECT_EQ(stormReplayCommand(c.command, c.scene, 1), c.line);
}

}  // namespace derrick
