// A refusal quotes little of what it refuses: a token of megabytes in a script, a layout, a
// settings file or the command line once went whole to standard error (15.7 MB for one).
#include "platform/message_text.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/options.h"
#include "app/play_script.h"
#include "platform/engine.h"
#include "platform/layout.h"
#include "platform/settings.h"

namespace derrick {
namespace {

TEST(MessageText, QuotesAreCutOnACharacterWithTheirLength) {
  EXPECT_EQ(cutForMessage("short"), "short");
  // The limit is 80 bytes and includes the 80th: only from 81 on is the text cut, and the length
  // added is that of the whole text.
  EXPECT_EQ(cutForMessage(std::string(80, 'a')), std::string(80, 'a'));
  EXPECT_EQ(cutForMessage(std::string(81, 'a')), std::string(80, 'a') + "... (81 bytes)");
  // "é" is two bytes: a cut inside it goes back to its start.
  EXPECT_EQ(cutForMessage("abcé", 4), "abc... (5 bytes)");
}

// 15 MiB of one letter, so a quote that is not cut shows up at once in the length of the message.
const std::string kHuge(15u << 20, 'x');

// On a failure only the first 300 bytes are printed; otherwise an uncut message would flood the
// test's own output.
void expectShort(const std::string& message, const std::string& part) {
  EXPECT_NE(message.find(part), std::string::npos) << message.substr(0, 300);
  EXPECT_LT(message.size(), 1000u);
}

TEST(MessageText, EveryReaderCutsWhatItQuotes) {
  auto scriptFault = [](const std::string& text) {
    try {
      parsePlayScriptText(text, "s.play");
    } catch (const ScriptError& e) {
      return std::string(e.what());
    }
    return std::string("accepted");
  };
  expectShort(scriptFault(kHuge + "\n"), "s.play:1: unknown command xxxx");
  // A one and 1,048,576 zeros: all digits, yet far beyond what a double holds, so it is refused as
  // a number of seconds and quoted.
  expectShort(scriptFault("wait 1" + std::string(1u << 20, '0') + "\n"),
              "s.play:1: expected seconds, found 1000");
  // The wait is complete after its 1, so the huge word is refused as one too many.
  expectShort(scriptFault("wait 1 " + kHuge + "\n"), "s.play:1: unexpected xxxx");
  expectShort(scriptFault("expect " + kHuge + "\n"), "s.play:1: unknown condition xxxx");

  Engine engine;
  auto layoutFault = [&](const std::string& text) {
    try {
      engine.layouts().buildText(text, "l.json", engine.world());
    } catch (const LayoutError& e) {
      return std::string(e.what());
    }
    return std::string("accepted");
  };
  expectShort(layoutFault(R"({"objects": [{"name": "a", ")" + kHuge + R"(": 1}]})"),
              "unknown key \"xxxx");
  expectShort(
      layoutFault(R"({"objects": [{"name": "a", "components": [{"type": ")" + kHuge + R"("}]}]})"),
      "unknown component type \"xxxx");
  // Rigidbody is a known type, so the loader gets as far as the field's name.
  expectShort(layoutFault(R"({"objects": [{"name": "a", "components": [{"type": "Rigidbody", ")" +
                          kHuge + R"(": 1}]}]})"),
              "unknown field \"xxxx");

  const auto dir = std::filesystem::temp_directory_path() / "derrick-message-text";
  std::filesystem::create_directories(dir);
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the settings open it.
  std::ofstream(dir / Settings::kFileName)
      << R"({"version": 1, "values": {")" << std::string(900000, 'k') << R"(": "yes"}})";
  ::testing::internal::CaptureStderr();
  Settings s;
  // Bad settings throw nothing here; the complaint goes to standard error, which is why it is
  // captured.
  s.open(dir);
  expectShort(::testing::internal::GetCapturedStderr(),
              "has a value that is not a whole number (kkkk");
  std::filesystem::remove_all(dir);

  std::string option = "--" + kHuge;
  char program[] = "derrick";
  char* argv[] = {program, option.data()};
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(parseOptions(2, argv));
  std::string said = ::testing::internal::GetCapturedStderr();
  // Only the first line is held to the limit; anything printed after it is not measured.
  expectShort(said.substr(0, said.find('\n')), "derrick: unknown option --xxxx");
}

}  // namespace
}  // namespace derrick
