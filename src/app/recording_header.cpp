/*
 * Turns the starting state of a recorded session into marked text lines, reads such lines back
 * under strict checks, and applies the result to the options and the stored settings. The reader
 * cuts each marked line into words and picks a field by the first; a bad line throws ScriptError
 * with its file and line number. Writer and reader share one format, so a change to either needs
 * the other to follow. Options and settings are applied by separate functions, and a replay needs
 * both.
 */
#include "app/recording_header.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <set>
#include <sstream>

#include "app/options.h"
#include "app/play_script.h"
#include "platform/message_text.h"
#include "platform/settings.h"
#include "shell/scene_table.h"

namespace derrick {

namespace {

// It begins with '#', so the reader does not take a header line for a command. The reader compares
// and skips exactly two characters, which ties this text to that length.
constexpr const char* kMark = "#@";

// A key the header can carry sits between double quotes on one line, and is one the game
// stores: what a replay could not store is neither written nor read.
bool writableKey(const std::string& key) { return Settings::isKey(key); }

struct HeaderLine {
  const std::filesystem::path& file;
  int number;
  std::vector<std::string> words;  // a quoted word keeps its quotes off and is marked
  std::vector<bool> quoted;

  [[noreturn]] void fail(const std::string& what) const {
    throw ScriptError(file.string() + ":" + std::to_string(number) + ": " + what);
  }
  long long whole(size_t i, long long lo, long long hi, const char* what) const {
    if (i >= words.size() || quoted[i]) fail(std::string("expected ") + what);
    const std::string& t = words[i];
    // Steps over one minus sign so that the rest must be digits: "-5" passes, while "-", "+5" and
    // "5x" fail. strtoll alone would accept "+5" and read "5x" as 5.
    const char* digits = t.c_str() + (t[0] == '-' ? 1 : 0);
    // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
    // reject a good number.
    errno = 0;
    long long v = std::strtoll(t.c_str(), nullptr, 10);
    if (!*digits || std::strspn(digits, "0123456789") != std::strlen(digits) || errno == ERANGE ||
        v < lo || v > hi)
      fail(std::string("expected ") + what + " from " + std::to_string(lo) + " to " +
           std::to_string(hi) + ", found " + cutForMessage(t));
    return v;
  }
  // n includes the line's first word: count(2) asks for a key and one value.
  void count(size_t n) const {
    if (words.size() != n)
      fail("the header line " + cutForMessage(words[0]) + " takes " + std::to_string(n - 1) +
           (n == 2 ? " value" : " values"));
  }
};

// words and quoted grow together, so one index serves both: setting "a b" 3 gives the words
// setting, a b and 3, with only the second marked quoted. There is no escape for a quote inside
// quotes.
HeaderLine split(const std::string& body, const std::filesystem::path& file, int number) {
  HeaderLine l{file, number, {}, {}};
  size_t i = 0;
  while (i < body.size()) {
    if (body[i] == ' ' || body[i] == '\t') {
      ++i;
    } else if (body[i] == '"') {
      size_t close = body.find('"', i + 1);
      if (close == std::string::npos) l.fail("a setting key has no closing double quote");
      l.words.push_back(body.substr(i + 1, close - i - 1));
      l.quoted.push_back(true);
      i = close + 1;
    } else {
      size_t e = body.find_first_of(" \t\"", i);
      if (e == std::string::npos) e = body.size();
      l.words.push_back(body.substr(i, e - i));
      l.quoted.push_back(false);
      i = e;
    }
  }
  return l;
}

}  // namespace

std::vector<std::string> headerLines(const RecordingHeader& h) {
  std::vector<std::string> out = {
      std::string(kMark) + " recording " + std::to_string(RecordingHeader::kFormat),
      std::string(kMark) + " seed " + std::to_string(h.seed),
      std::string(kMark) + " fps " + std::to_string(h.fps),
      std::string(kMark) + " scene " + std::to_string(h.scene),
      std::string(kMark) + " network " + (h.online ? "online" : "offline"),
      std::string(kMark) + " ads " + (h.adsOverlay ? "overlay" : "trace"),
  };
  // A key that fails the test is left out without an error, since the reader would refuse the
  // whole recording because of it.
  for (const auto& [key, value] : h.settings)
    if (writableKey(key))
      out.push_back(std::string(kMark) + " setting \"" + key + "\" " + std::to_string(value));
  return out;
}

// Returns nullopt when the text has no header line, as with a plain play script. A field the
// header leaves out keeps the default of RecordingHeader.
std::optional<RecordingHeader> readRecordingHeader(const std::string& text,
                                                   const std::filesystem::path& file) {
  std::optional<RecordingHeader> header;
  std::set<std::string> seen;
  bool commandsBegun = false;
  std::istringstream in(text);
  std::string raw;
  for (int number = 1; std::getline(in, raw); ++number) {
    size_t start = raw.find_first_not_of(" \t\r");
    if (start == std::string::npos) continue;
    if (raw.compare(start, 2, kMark) != 0) {
      if (raw[start] != '#') commandsBegun = true;
      continue;
    }
    std::string body = raw.substr(start + 2);
    // With CRLF line ends the '\r' would stick to the last word, and "60\r" would fail as a
    // number.
    if (!body.empty() && body.back() == '\r') body.pop_back();
    HeaderLine l = split(body, file, number);
    if (l.words.empty() || l.quoted[0]) l.fail("an empty header line");
    if (commandsBegun) l.fail("a recording's header line after the first command");
    const std::string& key = l.words[0];
    // An empty header means the format line is still to come, so it must be the first marked line.
    // Given a second time, it matches no key below and fails as unknown.
    if (!header) {
      if (key != "recording") l.fail("a recording's header begins with #@ recording 1");
      l.count(2);
      long long format = l.whole(1, 1, std::numeric_limits<int>::max(), "a format number");
      if (format != RecordingHeader::kFormat)
        l.fail("recorded in format " + std::to_string(format) + "; this game reads format " +
               std::to_string(RecordingHeader::kFormat));
      header.emplace();
      continue;
    }
    // Settings are told apart by their key, so "a" and "b" may each have a line, but "a" twice
    // fails instead of the later value quietly winning.
    std::string once = key == "setting" && l.words.size() > 1 ? "setting " + l.words[1] : key;
    if (!seen.insert(once).second) l.fail("the header gives " + cutForMessage(once) + " twice");
    if (key == "seed") {
      l.count(2);
      header->seed = static_cast<unsigned>(l.whole(1, 0, 4294967295LL, "a seed"));
    } else if (key == "fps") {
      l.count(2);
      header->fps = static_cast<int>(l.whole(1, 1, 1000, "frames per second"));
    } else if (key == "scene") {
      l.count(2);
      header->scene = static_cast<int>(l.whole(1, 0, kLastScene, "a build index"));
    } else if (key == "network") {
      l.count(2);
      if (l.words[1] != "online" && l.words[1] != "offline")
        l.fail("expected online or offline, found " + cutForMessage(l.words[1]));
      header->online = l.words[1] == "online";
    } else if (key == "ads") {
      l.count(2);
      if (l.words[1] != "trace" && l.words[1] != "overlay")
        l.fail("expected trace or overlay, found " + cutForMessage(l.words[1]));
      header->adsOverlay = l.words[1] == "overlay";
    } else if (key == "setting") {
      l.count(3);
      if (!l.quoted[1]) l.fail("expected a setting key in double quotes");
      if (!Settings::isKey(l.words[1]))
        l.fail("a setting key is 1 to " + std::to_string(Settings::kKeyLimit) +
               " printable characters, found \"" + cutForMessage(l.words[1]) + "\"");
      if (header->settings.size() >= Settings::kKeysLimit)
        l.fail("a recording holds at most " + std::to_string(Settings::kKeysLimit) + " settings");
      header->settings[l.words[1]] =
          static_cast<int>(l.whole(2, std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max(), "a setting's value"));
    } else {
      l.fail("unknown header line " + cutForMessage(key));
    }
  }
  return header;
}

void startAsRecorded(const RecordingHeader& h, Options& o) {
  o.seed = h.seed;
  o.fps = h.fps;
  o.scene = h.scene;
  o.offline = !h.online;
  o.adsOverlay = h.adsOverlay;
  // A replay keeps away from the player's own settings unless it is given a folder.
  if (!o.settingsDir) o.settingsDir = std::filesystem::path();
}

void restoreSettings(const RecordingHeader& h, Settings& settings) {
  // Stale keys are gathered first so that nothing is removed while the loop walks values(). With a
  // = 1 and b = 2 stored, and b = 5 and c = 3 recorded, a is removed, b becomes 5 and c is added.
  std::vector<std::string> stale;
  for (const auto& [key, value] : settings.values())
    if (!h.settings.count(key)) stale.push_back(key);
  for (const std::string& key : stale) settings.remove(key);
  for (const auto& [key, value] : h.settings) settings.setInt(key, value);
}

}  // namespace derrick
