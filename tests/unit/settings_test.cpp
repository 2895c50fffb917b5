// Stored settings survive a restart, and a damaged file is set aside and read as empty.
#include "platform/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace derrick {
namespace {

namespace fs = std::filesystem;

class SettingsFile : public ::testing::Test {
 protected:
  fs::path dir =
      fs::temp_directory_path() / ("derrick-settings-" + std::to_string(::getpid()) + "-" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::path file = dir / Settings::kFileName;
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  void write(const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
  std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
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
  }
  Settings again;
  again.open(dir);
  EXPECT_EQ(again.get("ConsentSet"), 2);
  EXPECT_EQ(again.get("PrivacyPanelShownOnce"), 1);
  EXPECT_FALSE(fs::exists(dir / (std::string(Settings::kFileName) + ".tmp")));
}

TEST_F(SettingsFile, MissingFolderIsMadeOnTheFirstWrite) {
  Settings s;
  s.open(dir / "new" / "deeper");
  s.setInt("rated", 1);
  Settings again;
  again.open(dir / "new" / "deeper");
  EXPECT_EQ(again.get("rated"), 1);
}

struct Damage {
  const char* what;
  std::string text;
};

TEST_F(SettingsFile, DamagedFileIsKeptAsideAndReadAsEmpty) {
  const Damage cases[] = {
      {"empty", ""},
      {"truncated", R"({"version":1,"values":{"ConsentSet":)"},
      {"garbage", "\x01\x02 not json at all \xff"},
      {"future version", R"({"version":99,"values":{"ConsentSet":1}})"},
      {"not an object", "[1,2,3]"},
      {"no values", R"({"version":1})"},
      {"value not a whole number", R"({"version":1,"values":{"ConsentSet":"yes"}})"},
      {"value out of range", R"({"version":1,"values":{"ConsentSet":99999999999}})"},
      {"value far out of range", R"({"version":1,"values":{"ConsentSet":18446744073709551615}})"},
  };
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.what);
    fs::remove(dir / (std::string(Settings::kFileName) + ".bad"));
    write(d.text);
    ::testing::internal::CaptureStderr();
    Settings s;
    s.open(dir);
    std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(s.values().empty());
    EXPECT_NE(err.find(".bad"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(read(dir / (std::string(Settings::kFileName) + ".bad")), d.text);
    s.setInt("ConsentSet", 1);  // and the game goes on storing
    Settings again;
    again.open(dir);
    EXPECT_EQ(again.get("ConsentSet"), 1);
  }
}

}  // namespace
}  // namespace derrick
