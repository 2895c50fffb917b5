// A recording's header: written, read back, refused when it cannot be trusted, and applied.
#include "app/recording_header.h"

#include <gtest/gtest.h>

#include <string>

#include "app/options.h"
#include "app/play_script.h"
#include "platform/settings.h"
#include "shell/scene_table.h"

namespace derrick {
namespace {

std::string text(const RecordingHeader& h, const std::string& commands = "") {
  std::string t = "# a comment first\n";
  for (const std::string& l : headerLines(h)) t += l + "\n";
  return t + commands;
}

TEST(RecordingHeader, ReadsBackWhatWasWritten) {
  RecordingHeader h;
  h.seed = 4294967295u;
  h.fps = 30;
  h.scene = 16;
  h.online = false;
  h.adsOverlay = true;
  h.settings = {{"ConsentSet", 1}, {"rateUsCheck", -2147483647 - 1}, {"with space", 7}};
  EXPECT_EQ(readRecordingHeader(text(h, "wait 1\n"), "r.play"), h);
  EXPECT_EQ(readRecordingHeader(text(RecordingHeader{}), "r.play"), RecordingHeader{});
  // A key that cannot sit in quotes is left out rather than written broken.
  h.settings = {{"bad\"key", 1}, {"ok", 2}, {std::string(65, 'k'), 3}};
  auto back = readRecordingHeader(text(h), "r.play");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->settings, (std::map<std::string, int>{{"ok", 2}}));
  // A script without one is no recording.
  EXPECT_FALSE(readRecordingHeader("# just a comment\nwait 1\n", "w.play"));
}

std::string manySettings(size_t n) {
  std::string t;
  for (size_t i = 0; i < n; ++i) t += "#@ setting \"k" + std::to_string(i) + "\" 1\n";
  return t;
}

TEST(RecordingHeader, RefusesWhatItCannotTrust) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"#@ seed 1\n", "r.play:1: a recording's header begins with #@ recording 1"},
      {"#@ recording 2\n", "r.play:1: recorded in format 2; this game reads format 1"},
      {"#@ recording 1\n#@ colour blue\n", "r.play:2: unknown header line colour"},
      {"#@ recording 1\n#@ fps 0\n",
       "r.play:2: expected frames per second from 1 to 1000, found 0"},
      {"#@ recording 1\n#@ fps 60.5\n", "found 60.5"},
      {"#@ recording 1\n#@ scene " + std::to_string(kSceneCount) + "\n",
       "expected a build index from 0 to " + std::to_string(kLastScene) + ", found " +
           std::to_string(kSceneCount)},
      {"#@ recording 1\n#@ seed -1\n", "expected a seed from 0 to 4294967295, found -1"},
      {"#@ recording 1\n#@ seed 1 2\n", "r.play:2: the header line seed takes 1 value"},
      {"#@ recording 1\n#@ seed 1\n#@ seed 2\n", "r.play:3: the header gives seed twice"},
      {"#@ recording 1\n#@ network maybe\n", "expected online or offline, found maybe"},
      {"#@ recording 1\n#@ ads loud\n", "expected trace or overlay, found loud"},
      {"#@ recording 1\n#@ setting ConsentSet 1\n", "expected a setting key in double quotes"},
      {"#@ recording 1\n#@ setting \"ConsentSet 1\n", "a setting key has no closing double quote"},
      {"#@ recording 1\n#@ setting \"k\" 99999999999\n", "found 99999999999"},
      {"#@ recording 1\nwait 1\n#@ seed 3\n",
       "r.play:3: a recording's header line after the first command"},
      // Only what the game would store: twelve keys of 100 KB once made a settings file the
      // next start refused.
      {"#@ recording 1\n#@ setting \"" + std::string(100000, 'k') + "\" 1\n",
       "r.play:2: a setting key is 1 to 64 printable characters, found \"kkkk"},
      {"#@ recording 1\n#@ setting \"\" 1\n", "a setting key is 1 to 64 printable characters"},
      {"#@ recording 1\n" + manySettings(Settings::kKeysLimit + 1),
       "r.play:258: a recording holds at most 256 settings"},
  };
  for (const auto& [t, message] : cases) {
    try {
      readRecordingHeader(t, "r.play");
      ADD_FAILURE() << "accepted: " << t;
    } catch (const ScriptError& e) {
      EXPECT_NE(std::string(e.what()).find(message), std::string::npos)
          << e.what() << "\nwanted: " << message;
      EXPECT_LT(std::string(e.what()).size(), 300u);  // what it quotes is cut
    }
  }
}

TEST(RecordingHeader, ACutOffLastLineIsLeftOut) {
  const std::string head = text(RecordingHeader{});
  // A recording killed in the middle of a line: the part line goes, the rest plays.
  PlayScript cut = parsePlayScriptText(head + "wait 1\npress at 1.2", "r.play");
  EXPECT_TRUE(cut.cutOff);
  ASSERT_EQ(cut.commands.size(), 1u);
  EXPECT_TRUE(std::holds_alternative<commands::Wait>(cut.commands[0].kind));
  PlayScript whole = parsePlayScriptText(head + "wait 1\npress at 1.2 3\n", "r.play");
  EXPECT_FALSE(whole.cutOff);
  EXPECT_EQ(whole.commands.size(), 2u);
  // Only a header and half its last line: nothing to play, nothing refused.
  std::string halfHeader = head.substr(0, head.size() - 3);
  EXPECT_TRUE(parsePlayScriptText(halfHeader, "r.play").cutOff);
  // A script of one's own without a last line end is no recording: its last line counts.
  EXPECT_THROW(parsePlayScriptText("wait 1\npress at 1.2", "w.play"), ScriptError);
  EXPECT_EQ(parsePlayScriptText("wait 1\nwait 2", "w.play").commands.size(), 2u);
}

TEST(RecordingHeader, AReplayStartsAsTheRecordingDid) {
  RecordingHeader h;
  h.seed = 9;
  h.fps = 30;
  h.scene = 2;
  h.online = false;
  h.adsOverlay = true;
  h.settings = {{"ConsentSet", 1}};
  Options o;
  startAsRecorded(h, o);
  EXPECT_EQ(o.seed, 9u);
  EXPECT_EQ(o.fps, 30);
  EXPECT_EQ(o.scene, 2);
  EXPECT_TRUE(o.offline);
  EXPECT_TRUE(o.adsOverlay);
  // Without a folder of its own a replay keeps its settings in memory, not in the player's.
  ASSERT_TRUE(o.settingsDir);
  EXPECT_TRUE(o.settingsDir->empty());
  Options given;
  given.settingsDir = "/some/folder";
  startAsRecorded(h, given);
  EXPECT_EQ(given.settingsDir, std::filesystem::path("/some/folder"));

  Settings s;
  s.open({});
  s.setInt("rated", 1);
  s.setInt("ConsentSet", 0);
  restoreSettings(h, s);
  EXPECT_EQ(s.values(), h.settings);
}

}  // namespace
}  // namespace derrick
