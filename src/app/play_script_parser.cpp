#include <cmath>
#include <cstdlib>
#include <limits>
#include <set>
#include <sstream>

#include "app/play_script.h"
#include "platform/message_text.h"
#include "platform/small_file.h"
#include "shell/scene_table.h"

namespace derrick {

namespace {

struct Token {
  std::string text;
  bool quoted = false;
};

std::string shown(double v) {
  if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  std::ostringstream s;
  s << v;
  return s.str();
}

struct Line {
  const std::filesystem::path& file;
  int lineNumber;
  std::vector<Token> tokens;
  size_t at = 0;
  int nots = 0;

  [[noreturn]] void fail(const std::string& what) const {
    throw ScriptError(file.string() + ":" + std::to_string(lineNumber) + ": " + what);
  }
  bool done() const { return at >= tokens.size(); }
  const Token* peek() const { return done() ? nullptr : &tokens[at]; }
  bool peekWord(const char* w) const { return peek() && !peek()->quoted && peek()->text == w; }

  std::string name(const char* what) {
    if (done() || !tokens[at].quoted) fail(std::string("expected ") + what + " in double quotes");
    return tokens[at++].text;
  }
  std::string word(const char* what) {
    if (done() || tokens[at].quoted) fail(std::string("expected ") + what);
    return tokens[at++].text;
  }
  // A decimal number from lo to hi; inf, nan, hex and the like are not numbers here.
  double number(const char* what, double lo, double hi) {
    return *numberOrBlank(what, lo, hi, false);
  }
  std::optional<double> numberOrBlank(const char* what, double lo, double hi,
                                      bool blankAllowed = true) {
    if (done() || tokens[at].quoted) fail(std::string("expected ") + what);
    const std::string& t = tokens[at].text;
    if (blankAllowed && t == "_") {
      ++at;
      return std::nullopt;
    }
    bool decimal = !t.empty() && t.find_first_not_of("0123456789+-.eE") == std::string::npos;
    char* end = nullptr;
    double v = decimal ? std::strtod(t.c_str(), &end) : 0;
    if (!decimal || *end || !std::isfinite(v))
      fail(std::string("expected ") + what + ", found " + cutForMessage(t));
    if (v < lo || v > hi)
      fail(std::string(what) + " must be from " + shown(lo) + " to " + shown(hi) + ", found " +
           cutForMessage(t));
    ++at;
    return v;
  }
  // A whole number from lo to hi.
  long long whole(const char* what, double lo, double hi) {
    std::string t = done() ? "" : tokens[at].text;
    double v = number(what, lo, hi);
    if (v != std::floor(v))
      fail(std::string("expected ") + what + " (a whole number), found " + cutForMessage(t));
    return static_cast<long long>(v);
  }
  double seconds(const char* what) { return number(what, 0, kScriptSecondsLimit); }
  double coordinate(const char* what) {
    return number(what, -kScriptWorldLimit, kScriptWorldLimit);
  }
  void end() const {
    if (!done()) fail("unexpected " + cutForMessage(tokens[at].text));
  }
};

std::vector<Token> tokenize(const std::string& text, const Line& line) {
  std::vector<Token> out;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      size_t close = text.find('"', i + 1);
      if (close == std::string::npos) line.fail("a name has no closing double quote");
      out.push_back({text.substr(i + 1, close - i - 1), true});
      i = close + 1;
    } else {
      size_t e = i;
      while (e < text.size() && text[e] != ' ' && text[e] != '\t' && text[e] != '\r' &&
             text[e] != '"')
        ++e;
      out.push_back({text.substr(i, e - i), false});
      i = e;
    }
  }
  return out;
}

const std::set<std::string> kNameOnly = {"active", "inactive",  "absent",  "enabled",  "disabled",
                                         "shown",  "hidden",    "playing", "silent",   "emitting",
                                         "still",  "animating", "frozen",  "on-screen"};

void tolerance(Line& l, Condition& c, bool allowLocal) {
  while (!l.done()) {
    if (allowLocal && l.peekWord("local")) {
      ++l.at;
      c.local = true;
    } else if (l.peekWord("within")) {
      ++l.at;
      c.within = l.number("a tolerance after within", 0, kScriptWorldLimit);
    } else {
      break;
    }
  }
}

std::optional<double> worldOrBlank(Line& l) {
  return l.numberOrBlank("a number or _", -kScriptWorldLimit, kScriptWorldLimit);
}

std::unique_ptr<Condition> condition(Line& l) {
  auto c = std::make_unique<Condition>();
  c->kind = l.word("a condition");
  const std::string& k = c->kind;
  if (k == "not") {
    if (++l.nots > kScriptNotLimit)
      l.fail("more than " + std::to_string(kScriptNotLimit) + " nested not");
    c->inner = condition(l);
  } else if (k == "scene") {
    c->numbers.push_back(l.whole("a build index", 0, 99));
  } else if (k == "log") {
    c->names.push_back(l.name("the logged text"));
    if (l.peekWord("count")) {
      ++l.at;
      c->count = static_cast<int>(l.whole("a count", 0, kScriptCountLimit));
    }
  } else if (k == "no-log") {
    c->names.push_back(l.name("the logged text"));
  } else if (kNameOnly.count(k)) {
    c->names.push_back(l.name("an object name"));
  } else if (k == "alpha") {
    c->names.push_back(l.name("an object name"));
    c->numbers.push_back(l.number("an alpha", 0, 1));
  } else if (k == "position" || k == "scale" || k == "size") {
    c->names.push_back(l.name("an object name"));
    c->numbers.push_back(worldOrBlank(l));
    c->numbers.push_back(worldOrBlank(l));
    tolerance(l, *c, k == "position");
  } else if (k == "rotation") {
    c->names.push_back(l.name("an object name"));
    c->numbers.push_back(l.coordinate("an angle"));
    tolerance(l, *c, true);
  } else if (k == "image") {
    c->names.push_back(l.name("an object name"));
    c->names.push_back(l.name("an image resource"));
  } else if (k == "children") {
    c->names.push_back(l.name("an object name"));
    c->numbers.push_back(l.whole("a number of children", 0, kScriptCountLimit));
  } else if (k == "sorting") {
    c->names.push_back(l.name("an object name"));
    c->numbers.push_back(l.whole("a sorting order", -kScriptCountLimit, kScriptCountLimit));
  } else if (k == "camera-size") {
    c->numbers.push_back(l.number("a size", 0, kScriptWorldLimit));
    tolerance(l, *c, false);
  } else if (k == "setting") {
    c->names.push_back(l.name("a setting key"));
    if (l.peekWord("absent")) {
      ++l.at;
      c->absentValue = true;
    } else {
      c->numbers.push_back(l.whole("a stored value (or absent)", std::numeric_limits<int>::min(),
                                   std::numeric_limits<int>::max()));
    }
  } else if (k == "ads") {
    c->word = l.word("initialised, banners, banner-hides, interstitials or showing");
    if (c->word != "initialised" && c->word != "banners" && c->word != "banner-hides" &&
        c->word != "interstitials" && c->word != "showing")
      l.fail("unknown ads figure " + cutForMessage(c->word));
    if (c->word != "showing") c->numbers.push_back(l.whole("a count", 0, kScriptCountLimit));
  } else if (k == "rate") {
    c->word = l.word("prompts or events");
    if (c->word != "prompts" && c->word != "events")
      l.fail("unknown rate figure " + cutForMessage(c->word));
    c->numbers.push_back(l.whole("a count", 0, kScriptCountLimit));
  } else {
    l.fail("unknown condition " + cutForMessage(k));
  }
  return c;
}

// A PNG's bare file name: no folder, no hidden file.
bool recordedPictureName(const std::string& name) {
  const std::string png = ".png";
  return name.size() > png.size() && name.compare(name.size() - png.size(), png.size(), png) == 0 &&
         name.find_first_of("/\\") == std::string::npos && name[0] != '.';
}

void overTime(Line& l, Command& c) {
  if (l.peekWord("over")) {
    ++l.at;
    c.over = l.seconds("seconds after over");
  }
}

Command command(Line& l) {
  Command c;
  c.line = l.lineNumber;
  c.kind = l.word("a command");
  const std::string& k = c.kind;
  if (k == "wait") {
    c.numbers.push_back(l.seconds("seconds"));
  } else if (k == "wait-until") {
    // A last "within T" belongs to the wait.
    size_t n = l.tokens.size();
    if (n >= 2 && !l.tokens[n - 2].quoted && l.tokens[n - 2].text == "within") {
      Line tail{l.file, l.lineNumber, {l.tokens[n - 1]}};
      c.within = tail.seconds("seconds after within");
      l.tokens.resize(n - 2);
    }
    c.condition = condition(l);
  } else if (k == "expect") {
    c.condition = condition(l);
  } else if (k == "tap" || k == "press") {
    if (l.peekWord("at")) {
      ++l.at;
      c.atPoint = true;
      c.numbers.push_back(l.coordinate("x"));
      c.numbers.push_back(l.coordinate("y"));
    } else {
      c.names.push_back(l.name("an object name, or at X Y"));
    }
  } else if (k == "release" && l.peekWord("at")) {
    ++l.at;
    c.atPoint = true;
    c.numbers.push_back(l.coordinate("x"));
    c.numbers.push_back(l.coordinate("y"));
  } else if (k == "release" || k == "quit") {
  } else if (k == "move") {
    if (l.word("to") != "to") l.fail("expected to after move");
    c.numbers.push_back(l.coordinate("x"));
    c.numbers.push_back(l.coordinate("y"));
  } else if (k == "hold") {
    c.names.push_back(l.name("an object name"));
    c.numbers.push_back(l.seconds("seconds"));
  } else if (k == "drag" && l.peekWord("from")) {
    ++l.at;
    c.fromPoint = true;
    c.numbers.push_back(l.coordinate("x"));
    c.numbers.push_back(l.coordinate("y"));
    if (l.word("to") != "to") l.fail("expected to after the first point");
    c.numbers.push_back(l.coordinate("x"));
    c.numbers.push_back(l.coordinate("y"));
    overTime(l, c);
  } else if (k == "drag") {
    c.names.push_back(l.name("an object name, or from X Y"));
    std::string how = l.word("to or by");
    if (how == "to") {
      if (l.peek() && l.peek()->quoted) {
        c.names.push_back(l.name("a target name"));
      } else {
        c.toPoint = true;
        c.numbers.push_back(l.coordinate("x"));
        c.numbers.push_back(l.coordinate("y"));
      }
      if (l.peekWord("via")) {
        ++l.at;
        c.via = l.name("the part that is carried");
      }
    } else if (how == "by") {
      c.byVector = true;
      c.numbers.push_back(l.coordinate("dx"));
      c.numbers.push_back(l.coordinate("dy"));
    } else {
      l.fail("expected to or by after the name");
    }
    overTime(l, c);
  } else if (k == "key") {
    if (l.word("a key") != "back") l.fail("the only key is back");
    if (!l.done()) c.numbers.push_back(l.seconds("seconds"));
  } else if (k == "screenshot") {
    c.names.push_back(l.name("a file name"));
    if (c.names.back().empty()) l.fail("a screenshot needs a file name");
  } else if (k == "load") {
    c.numbers.push_back(static_cast<double>(l.whole("a build index", 0, kLastScene)));
  } else {
    l.fail("unknown command " + cutForMessage(k));
  }
  l.end();
  return c;
}

}  // namespace

PlayScript parsePlayScriptText(const std::string& whole, const std::filesystem::path& file) {
  PlayScript script;
  script.file = file;
  std::string text = whole;
  if (!text.empty() && text.back() != '\n') {
    std::string complete = text.substr(0, text.find_last_of('\n') + 1);  // npos + 1 == 0
    if ((script.recording = readRecordingHeader(complete, file))) {
      script.cutOff = true;
      text = complete;
    }
  }
  if (!script.cutOff) script.recording = readRecordingHeader(text, file);
  std::stringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    Line line{file, number, {}};
    line.tokens = tokenize(raw, line);
    if (line.tokens.empty()) continue;
    script.commands.push_back(command(line));
    // A recording comes from someone else's machine: its pictures go beside the replay.
    const Command& c = script.commands.back();
    if (script.recording && c.kind == "screenshot" && !recordedPictureName(c.names[0]))
      line.fail(
          "a recording's screenshot is a file name ending .png, written where it is "
          "replayed: " +
          cutForMessage(c.names[0]));
  }
  return script;
}

PlayScript parsePlayScript(const std::filesystem::path& file) {
  SmallFile f = readSmallFile(file, kScriptFileLimit);
  if (f.status != SmallFile::Read) throw ScriptError(file.string() + ": " + f.error);
  return parsePlayScriptText(f.text, file);
}

}  // namespace derrick
