// Stored settings: they survive a restart, every kind of damaged or strange file is refused
// cleanly with a message that says what really happened, and two games on one folder lose
// nothing of each other's.
#include "platform/settings.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <map>
#include <sstream>

namespace derrick {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

#ifdef __EMSCRIPTEN__
constexpr bool kOneProcess = true;
#else
constexpr bool kOneProcess = false;
#endif

class SettingsFile : public ::testing::Test {
 protected:
  fs::path dir =
      fs::temp_directory_path() / ("derrick-settings-" + std::to_string(::getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::path file = dir / Settings::kFileName;
  fs::path bad = dir / (std::string(Settings::kFileName) + ".bad");
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    fs::permissions(dir, fs::perms::owner_all);
    fs::remove_all(dir);
  }
  void write(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
  // Opens the folder as a launch would; returns what it said on standard error.
  std::string open(Settings& s) {
    ::testing::internal::CaptureStderr();
    s.open(dir);
    return ::testing::internal::GetCapturedStderr();
  }
};

TEST_F(SettingsFile, ValuesSurviveARestart) {
  {
    Settings s;
    s.open(dir);
    EXPECT_FALSE(s.has("ConsentSet"));
    s.setInt("ConsentSet", 1);
    s.setInt("PrivacyPanelShownOnce", 1);
    s.setInt("ConsentSet", 2);
    s.remove("PrivacyPanelShownOnce");
  }
  Settings again;
  again.open(dir);
  EXPECT_EQ(again.get("ConsentSet"), 2);
  EXPECT_FALSE(again.has("PrivacyPanelShownOnce"));
  for (const auto& e : fs::directory_iterator(dir))  // no temporary file is left behind
    EXPECT_EQ(e.path().filename(), Settings::kFileName);
}

TEST_F(SettingsFile, MissingFolderIsMadeOnTheFirstWrite) {
  Settings s;
  s.open(dir / "new" / "deeper");
  s.setInt("rated", 1);
  EXPECT_TRUE(s.save());  // written by now
  Settings again;
  again.open(dir / "new" / "deeper");
  EXPECT_EQ(again.get("rated"), 1);
}

// Each kind of file that is not a settings file: read as empty, moved aside to ".bad"
// (the copy holds exactly what was there), said once in one line, and the game stores on.
struct Damage {
  const char* what;
  std::function<void(const fs::path& file)> make;
  const char* message;  // part of the line on standard error
};

TEST_F(SettingsFile, EveryKindOfDamagedFileIsKeptAsideAndReadAsEmpty) {
  auto text = [](std::string t) {
    return [t](const fs::path& f) { std::ofstream(f, std::ios::binary) << t; };
  };
  const Damage cases[] = {
      {"empty", text(""), "is empty; kept as"},
      {"truncated", text(R"({"version":1,"values":{"ConsentSet":)"), "is damaged; kept as"},
      {"garbage", text("\x01\x02 not json at all \xff"), "is damaged; kept as"},
      {"future version", text(R"({"version":99,"values":{"ConsentSet":1}})"),
       "has format version 99, which this game cannot read"},
      {"not an object", text("[1,2,3]"), "is not a settings file"},
      {"no values", text(R"({"version":1})"), "is not a settings file"},
      {"value not a whole number", text(R"({"version":1,"values":{"ConsentSet":"yes"}})"),
       "not a whole number (ConsentSet)"},
      {"value out of range", text(R"({"version":1,"values":{"ConsentSet":99999999999}})"),
       "out of range (ConsentSet)"},
      {"value far out of range",
       text(R"({"version":1,"values":{"ConsentSet":18446744073709551615}})"),
       "out of range (ConsentSet)"},
      {"far too large", text(R"({"version":1,"values":{}})" + std::string(2u << 20, ' ')),
       "is larger than 1048576 bytes; kept as"},
#ifndef __EMSCRIPTEN__  // a browser's store has no devices, FIFOs or folders for a name
      {"a link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
       "is a device; kept as"},
      {"a link to /dev/full", [](const fs::path& f) { fs::create_symlink("/dev/full", f); },
       "is a device; kept as"},
      {"a FIFO", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); },
       "is a FIFO; kept as"},
      {"a directory", [](const fs::path& f) { fs::create_directory(f); },
       "is a directory; kept as"},
#endif
  };
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    d.make(file);
    std::string before = fs::is_regular_file(fs::symlink_status(file)) ? readAll(file) : "";
    Settings s;
    auto started = std::chrono::steady_clock::now();
    std::string err = open(s);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_TRUE(s.values().empty());
    EXPECT_NE(err.find(d.message), std::string::npos) << err;
    EXPECT_NE(err.find(bad.string()), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_TRUE(fs::exists(fs::symlink_status(bad)));
    if (fs::is_regular_file(fs::symlink_status(bad))) {
      EXPECT_EQ(readAll(bad), before);
    }
    s.setInt("ConsentSet", 1);  // and the game goes on storing
    EXPECT_TRUE(s.save());
    Settings again;
    EXPECT_EQ(open(again), "");
    EXPECT_EQ(again.get("ConsentSet"), 1);
  }
}

TEST_F(SettingsFile, ASecondDamageIsKeptBesideTheFirst) {
  write("first damage");
  Settings s;
  open(s);
  write("second damage");
  std::string err = open(s);
  EXPECT_EQ(readAll(bad), "first damage");
  fs::path second = dir / (std::string(Settings::kFileName) + ".2.bad");
  EXPECT_EQ(readAll(second), "second damage");
  EXPECT_NE(err.find("kept as " + second.string()), std::string::npos) << err;
}

// Runs body in a child process that cannot read or write what the test's own user can (as
// root, the child becomes nobody); returns the child's exit status.
int asAnotherUser(const std::function<int()>& body) {
  std::fflush(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(99);
    int code = body();
    std::fflush(nullptr);  // _exit does not
    ::_exit(code);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

TEST_F(SettingsFile, AFileThatCannotBeReadIsReportedAndLeftAlone) {
  if (kOneProcess) GTEST_SKIP() << "a browser runs one game, with no other processes";
  const std::string stored = R"({"version":1,"values":{"ConsentSet":1}})";
  write(stored);
  fs::permissions(file, fs::perms::none);
  fs::path said = dir.string() + ".said";
  int status = asAnotherUser([&] {
    if (!std::freopen(said.c_str(), "w", stderr)) return 10;
    Settings s;
    s.open(dir);
    if (!s.values().empty()) return 11;
    s.setInt("ConsentSet", 0);  // must not replace the file the player's consent is in
    return 0;
  });
  EXPECT_EQ(status, 0);
  std::string err = readAll(said);
  fs::remove(said);
  EXPECT_NE(err.find("cannot be opened: Permission denied; it is left as it is"), std::string::npos)
      << err;
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
  fs::permissions(file, fs::perms::owner_read);
  EXPECT_EQ(readAll(file), stored);
  EXPECT_FALSE(fs::exists(bad));
}

TEST_F(SettingsFile, ADamagedFileThatCannotBeMovedSaysSo) {
  if (kOneProcess) GTEST_SKIP() << "a browser runs one game, with no other processes";
  write("damaged");
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(file, fs::perms::all);
  fs::path said = dir.string() + ".said";
  int status = asAnotherUser([&] {
    if (!std::freopen(said.c_str(), "w", stderr)) return 10;
    Settings s;
    s.open(dir);
    s.setInt("ConsentSet", 1);
    s.setInt("ConsentSet", 2);
    return s.values().empty() ? 11 : 0;  // kept in memory for this run
  });
  EXPECT_EQ(status, 0);
  std::string err = readAll(said);
  fs::remove(said);
  EXPECT_NE(err.find("is damaged and could not be moved aside (Permission denied); it stays"),
            std::string::npos)
      << err;
  EXPECT_EQ(err.find("kept as"), std::string::npos) << err;
  // The write that cannot happen is said once, not at every change.
  EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 2) << err;
  EXPECT_EQ(readAll(file), "damaged");
}

// Two games on one folder, each storing its own key in a loop: no round ever reads a
// damaged file, sets one aside or loses a key stored before they started or by the other.
TEST_F(SettingsFile, TwoGamesSavingAtOnceLoseNothing) {
  if (kOneProcess) GTEST_SKIP() << "a browser runs one game, with no other processes";
  {
    Settings s;
    s.open(dir);
    s.setInt("ConsentSet", 1);
    s.setInt("PrivacyPanelShownOnce", 1);
  }
  constexpr int kGames = 2, kRounds = 100;
  fs::path said = dir.string() + ".said";
  std::vector<pid_t> games;
  std::fflush(nullptr);
  for (int g = 0; g < kGames; ++g) {
    pid_t pid = ::fork();
    if (pid == 0) {
      if (!std::freopen((said.string() + std::to_string(g)).c_str(), "w", stderr)) ::_exit(10);
      std::string mine = "game" + std::to_string(g);
      for (int round = 1; round <= kRounds; ++round) {
        Settings s;
        s.open(dir);
        if (s.get("ConsentSet") != 1 || s.get("PrivacyPanelShownOnce") != 1) ::_exit(11);
        if (round > 1 && s.get(mine) != round - 1) ::_exit(12);
        s.setInt(mine, round);
      }
      std::fflush(nullptr);
      ::_exit(0);
    }
    games.push_back(pid);
  }
  for (pid_t pid : games) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  for (int g = 0; g < kGames; ++g) {
    fs::path p = said.string() + std::to_string(g);
    EXPECT_EQ(readAll(p), "");
    fs::remove(p);
  }
  Settings end;
  EXPECT_EQ(open(end), "");
  EXPECT_EQ(end.get("ConsentSet"), 1);
  for (int g = 0; g < kGames; ++g) EXPECT_EQ(end.get("game" + std::to_string(g)), kRounds);
  for (const auto& e : fs::directory_iterator(dir))  // nothing set aside, nothing left over
    EXPECT_EQ(e.path().filename(), Settings::kFileName);
}

// Games counting on one folder at once (the rate prompt's events): each increment is added to
// the count the file holds when it is written, so none is lost to another game's copy.
TEST_F(SettingsFile, CountersOfGamesCountingAtOnceAddUp) {
  if (kOneProcess) GTEST_SKIP() << "a browser runs one game, with no other processes";
  {
    Settings s;
    s.open(dir);
    s.setInt("RateEvents", 5);
  }
  constexpr int kGames = 4, kCounts = 150;
  std::vector<pid_t> games;
  std::fflush(nullptr);
  for (int g = 0; g < kGames; ++g) {
    pid_t pid = ::fork();
    if (pid == 0) {
      Settings s;
      s.open(dir);
      for (int i = 1; i <= kCounts; ++i) {
        s.addInt("RateEvents", 1);
        if (i % 10 == g) s.save();  // the games' writes fall between each other's
      }
      ::_exit(s.save() ? 0 : 10);
    }
    games.push_back(pid);
  }
  for (pid_t pid : games) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  }
  Settings end;
  EXPECT_EQ(open(end), "");
  EXPECT_EQ(end.get("RateEvents"), 5 + kGames * kCounts);
}

TEST_F(SettingsFile, CountsAddUpWithTheirOwnChangesAndNeverWrap) {
  Settings s;
  s.open(dir);
  s.addInt("events", 2);  // from nothing
  s.addInt("events", 3);
  s.setInt("declined", 7);
  s.addInt("declined", 1);  // a set, then a count
  s.remove("gone");
  s.setInt("big", std::numeric_limits<int>::max() - 1);
  s.addInt("big", 10);
  EXPECT_EQ(s.get("events"), 5);
  EXPECT_EQ(s.get("big"), std::numeric_limits<int>::max());
  EXPECT_TRUE(s.save());
  Settings again;
  again.open(dir);
  EXPECT_EQ(again.values(), s.values());
}

// A run never writes a file its next start would refuse. Keys are bounded where the game
// takes them: twelve keys of 100 KB made a 1.1 MB file that the next start set aside, the
// consent with it. The rare file already near the limit is never written past it either.
TEST_F(SettingsFile, AFileTheNextStartWouldRefuseIsNeverWritten) {
  {
    Settings s;
    s.open(dir);
    s.setInt("ConsentSet", 1);
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 12; ++i) s.setInt(std::string(100000, 'a' + i), i);
    s.setInt("", 1);
    s.setInt("a \"quoted\" key", 1);
    s.setInt("tab\there", 1);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("is not stored: a setting's name is 1 to 64 printable characters"),
              std::string::npos)
        << err;
    EXPECT_LT(err.size(), 300u) << "the key is cut in the message";
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(s.values().size(), 1u);
  }
  {
    Settings s;
    s.open(dir);
    ::testing::internal::CaptureStderr();
    for (size_t i = 0; i < Settings::kKeysLimit + 20; ++i)
      s.setInt("k" + std::to_string(i), static_cast<int>(i));
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("as many settings as a run may (256)"), std::string::npos) << err;
    EXPECT_EQ(s.values().size(), Settings::kKeysLimit);
    s.setInt("ConsentSet", 2);  // a key it has is still stored
  }
  Settings again;
  EXPECT_EQ(open(again), "");
  EXPECT_EQ(again.get("ConsentSet"), 2);
  EXPECT_EQ(again.values().size(), Settings::kKeysLimit);
  EXPECT_LE(fs::file_size(file), Settings::kFileLimit);

  // A file a hand made, just under the limit, that the game's own layout would take past it.
  std::string near = R"({"version":1,"values":{"ConsentSet":1)";
  for (int i = 0; near.size() < Settings::kFileLimit - 40; ++i)
    near += ",\"k" + std::to_string(i) + "\":" + std::to_string(i);
  near += "}}";
  write(near);
  Settings full;
  EXPECT_EQ(open(full), "");
  ::testing::internal::CaptureStderr();
  full.setInt("ConsentSet", 2);
  EXPECT_FALSE(full.save());
  std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("it would be larger than the 1048576 bytes a settings file may have"),
            std::string::npos)
      << err;
  EXPECT_EQ(readAll(file), near);  // left as it was: the next start still reads the consent
  Settings next;
  EXPECT_EQ(open(next), "");
  EXPECT_EQ(next.get("ConsentSet"), 1);
}

// What the reader reads, the writer writes back the same; the writer's text is read back.
TEST(SettingsText, WhatIsWrittenIsReadBack) {
  std::map<std::string, int> values = {{"ConsentSet", 1},
                                       {"min", std::numeric_limits<int>::min()},
                                       {"max", std::numeric_limits<int>::max()},
                                       {"with \\ and /", -3}};
  SettingsText back = readSettingsText(settingsText(values));
  EXPECT_TRUE(back.fine) << back.why;
  EXPECT_EQ(back.values, values);
  for (const char* text : {"", "{", "[]", R"({"version":18446744073709551615,"values":{}})",
                           R"({"version":-1,"values":{}})", R"({"version":1,"values":[]})"}) {
    SettingsText r = readSettingsText(text);
    EXPECT_FALSE(r.fine) << text;
    EXPECT_FALSE(r.why.empty()) << text;
  }
}

// A game killed at any moment of a save leaves the last stored file whole; the next launch
// reads it and clears away the temporary file the killed one was writing.
TEST_F(SettingsFile, AGameKilledWhileSavingLosesNothing) {
  if (kOneProcess) GTEST_SKIP() << "a browser runs one game, with no other processes";
  {
    Settings s;
    s.open(dir);
    s.setInt("ConsentSet", 1);
  }
  for (int kill = 0; kill < 20; ++kill) {
    std::fflush(nullptr);
    pid_t pid = ::fork();
    if (pid == 0) {
      Settings s;
      s.open(dir);
      for (int i = 0;; ++i) s.setInt("count", i);
    }
    ::usleep(static_cast<useconds_t>(2000 + kill * 700));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    Settings again;
    EXPECT_EQ(open(again), "");
    EXPECT_EQ(again.get("ConsentSet"), 1);
    for (const auto& e : fs::directory_iterator(dir))
      EXPECT_EQ(e.path().filename(), Settings::kFileName);
  }
}

}  // namespace
}  // namespace derrick
