#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "app/play_script.h"

namespace derrick {

namespace {

struct Token {
  std::string text;
  bool quoted = false;
};

struct Line {
  const std::filesystem::path& file;
  int lineNumber;
  std::vector<Token> tokens;
  size_t at = 0;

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
  double number(const char* what) {
    auto n = numberOrBlank(what, false);
    return *n;
  }
  std::optional<double> numberOrBlank(const char* what, bool blankAllowed = true) {
    if (done() || tokens[at].quoted) fail(std::string("expected ") + what);
    const std::string& t = tokens[at].text;
    if (blankAllowed && t == "_") {
      ++at;
      return std::nullopt;
    }
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    if (t.empty() || *end) fail(std::string("expected ") + what + ", found " + t);
    ++at;
    return v;
  }
  void end() const {
    if (!done()) fail("unexpected " + tokens[at].text);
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

const std::set<std::string> kNameOnly = {"active", "inactive",  "absent",  "enabled", "disabled",
                                         "shown",  "hidden",    "playing", "silent",  "emitting",
                                         "still",  "animating", "frozen"};

void tolerance(Line& l, Condition& c, bool allowLocal) {
  while (!l.done()) {
    if (allowLocal && l.peekWord("local")) {
      ++l.at;
      c.local = true;
    } else if (l.peekWord("within")) {
      ++l.at;
      c.within = l.number("a tolerance after within");
    } else {
      break;
    }
  }
}

std::unique_ptr<Condition> condition(Line& l) {
  auto c = std::make_unique<Condition>();
  c->kind = l.word("a condition");
  const std::string& k = c->kind;
  if (k == "not") {
    c->inner = condition(l);
  } else if (k == "scene") {
    c->numbers.push_back(l.number("a build index"));
  } else if (k == "log") {
    c->names.push_back(l.name("the logged text"));
    if (l.peekWord("count")) {
      ++l.at;
      c->count = static_cast<int>(l.number("a count"));
    }
  } else if (k == "no-log") {
    c->names.push_back(l.name("the logged text"));
  } else if (kNameOnly.count(k)) {
    c->names.push_back(l.name("an object name"));
  } else if (k == "alpha") {
    c->names.push_back(l.name("an object name"));
    c->numbers.push_back(l.number("an alpha"));
  } else if (k == "position" || k == "scale" || k == "size") {
    c->names.push_back(l.name("an object name"));
    c->numbers.push_back(l.numberOrBlank("a number or _"));
    c->numbers.push_back(l.numberOrBlank("a number or _"));
    tolerance(l, *c, k == "position");
  } else if (k == "rotation") {
    c->names.push_back(l.name("an object name"));
    c->numbers.push_back(l.number("an angle"));
    tolerance(l, *c, true);
  } else if (k == "image") {
    c->names.push_back(l.name("an object name"));
    c->names.push_back(l.name("an image resource"));
  } else if (k == "children" || k == "sorting") {
    c->names.push_back(l.name("an object name"));
    c->numbers.push_back(l.number("a whole number"));
  } else if (k == "camera-size") {
    c->numbers.push_back(l.number("a size"));
    tolerance(l, *c, false);
  } else if (k == "setting") {
    c->names.push_back(l.name("a setting key"));
    if (l.peekWord("absent")) {
      ++l.at;
      c->absentValue = true;
    } else {
      c->numbers.push_back(l.number("a value or absent"));
    }
  } else if (k == "ads") {
    c->word = l.word("initialised, banners, banner-hides, interstitials or showing");
    if (c->word != "initialised" && c->word != "banners" && c->word != "banner-hides" &&
        c->word != "interstitials" && c->word != "showing")
      l.fail("unknown ads figure " + c->word);
    if (c->word != "showing") c->numbers.push_back(l.number("a count"));
  } else if (k == "rate") {
    c->word = l.word("prompts or events");
    if (c->word != "prompts" && c->word != "events") l.fail("unknown rate figure " + c->word);
    c->numbers.push_back(l.number("a count"));
  } else {
    l.fail("unknown condition " + k);
  }
  return c;
}

Command command(Line& l) {
  Command c;
  c.line = l.lineNumber;
  c.kind = l.word("a command");
  const std::string& k = c.kind;
  if (k == "wait") {
    c.numbers.push_back(l.number("seconds"));
  } else if (k == "wait-until") {
    // A last "within T" belongs to the wait.
    size_t n = l.tokens.size();
    if (n >= 2 && !l.tokens[n - 2].quoted && l.tokens[n - 2].text == "within") {
      Line tail{l.file, l.lineNumber, {l.tokens[n - 1]}};
      c.within = tail.number("seconds after within");
      l.tokens.resize(n - 2);
    }
    c.condition = condition(l);
  } else if (k == "expect") {
    c.condition = condition(l);
  } else if (k == "tap" || k == "press") {
    c.names.push_back(l.name("an object name"));
  } else if (k == "release" || k == "quit") {
  } else if (k == "hold") {
    c.names.push_back(l.name("an object name"));
    c.numbers.push_back(l.number("seconds"));
  } else if (k == "drag") {
    c.names.push_back(l.name("an object name"));
    std::string how = l.word("to or by");
    if (how == "to") {
      if (l.peek() && l.peek()->quoted) {
        c.names.push_back(l.name("a target name"));
      } else {
        c.toPoint = true;
        c.numbers.push_back(l.number("x"));
        c.numbers.push_back(l.number("y"));
      }
      if (l.peekWord("via")) {
        ++l.at;
        c.via = l.name("the part that is carried");
      }
    } else if (how == "by") {
      c.byVector = true;
      c.numbers.push_back(l.number("dx"));
      c.numbers.push_back(l.number("dy"));
    } else {
      l.fail("expected to or by after the name");
    }
    if (l.peekWord("over")) {
      ++l.at;
      c.over = l.number("seconds after over");
    }
  } else if (k == "key") {
    if (l.word("a key") != "back") l.fail("the only key is back");
    if (!l.done()) c.numbers.push_back(l.number("seconds"));
  } else if (k == "screenshot") {
    c.names.push_back(l.name("a file name"));
  } else if (k == "load") {
    double n = l.number("a build index");
    if (n < 0 || n > 16 || n != static_cast<int>(n)) l.fail("no scene " + std::to_string(n));
    c.numbers.push_back(n);
  } else {
    l.fail("unknown command " + k);
  }
  l.end();
  return c;
}

}  // namespace

PlayScript parsePlayScriptText(const std::string& whole, const std::filesystem::path& file) {
  PlayScript script;
  script.file = file;
  script.recording = readRecordingHeader(whole, file);
  std::string text = whole;
  if (script.recording && !text.empty() && text.back() != '\n') {
    script.cutOff = true;
    text.erase(text.find_last_of('\n') + 1);  // npos + 1 == 0: the whole text
  }
  std::stringstream in(text);
  std::string raw;
  int number = 0;
  while (std::getline(in, raw)) {
    ++number;
    Line line{file, number, {}};
    line.tokens = tokenize(raw, line);
    if (line.tokens.empty()) continue;
    script.commands.push_back(command(line));
  }
  return script;
}

PlayScript parsePlayScript(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in) throw ScriptError(file.string() + ": cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  return parsePlayScriptText(text.str(), file);
}

}  // namespace derrick
