/*
 * Turns the text of a play script into a list of typed commands. Each line is cut into tokens, its
 * first word picks a reader from a table built out of the CommandKind variant, and that reader
 * takes the remaining tokens through a shared Line cursor. Conditions inside a command go the same
 * way through ConditionKind, and a not calls back into that path. The recording header is read
 * before the lines, because it decides whether an unfinished last line is dropped and which
 * screenshot names are accepted. A malformed line throws, so the caller never gets half a script.
 */
#include <array>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <sstream>
#include <utility>

#include "app/play_script.h"
#include "platform/message_text.h"
#include "platform/small_file.h"
#include "shell/scene_table.h"

namespace derrick {

namespace {

// The quoted flag keeps a name apart from a keyword of the same spelling: an object called "to" is
// read by name, while word, numbers and peekWord accept bare tokens only.
struct Token {
  std::string text;
  bool quoted = false;
};

// Whole values go through long long so that a limit of 1e9 prints as 1000000000 and not as the
// stream's 1e+09. The 1e15 bound keeps that cast in range.
std::string shown(double v) {
  if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  std::ostringstream s;
  s << v;
  return s.str();
}

// The cursor over one line: at is the next unread token, and the readers move it on as they accept
// tokens. The file is held by reference, so the path must outlive the Line.
struct Line {
  const std::filesystem::path& file;
  int lineNumber;
  std::vector<Token> tokens;
  size_t at = 0;
  // Counted for the whole line and never reset; a line holds at most one condition, so the count
  // equals the nesting depth.
  int nots = 0;

  // Being noreturn, this lets callers check first and then use tokens[at] or a found reader
  // without an else branch.
  [[noreturn]] void fail(const std::string& what) const {
    throw ScriptError(file.string() + ":" + std::to_string(lineNumber) + ": " + what);
  }
  bool done() const { return at >= tokens.size(); }
  const Token* peek() const { return done() ? nullptr : &tokens[at]; }
  // Only looks; the caller steps over the keyword itself with ++at.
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
    // The dereference is sound because an empty result comes only from an allowed blank; here _
    // fails the character test and throws.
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
    // strtod alone would accept inf, nan and hex, so the characters are checked first. Malformed
    // text can still get past that: 1e or 1-2 leaves end on an unread character, and 1e999
    // overflows to infinity; the next test refuses both. That test must ask for decimal first, as
    // end is null when strtod was not called.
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
    // The text is copied before number moves past the token, because the message below still needs
    // it. The value decides and not the spelling: 2.0 and 1e2 are whole, 2.5 is not.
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

// The Line is passed only for its fail; its tokens are still empty at this point, and the caller
// stores the result there.
std::vector<Token> tokenize(const std::string& text, const Line& line) {
  std::vector<Token> out;
  size_t i = 0;
  while (i < text.size()) {
    char c = text[i];
    // Skipping \r lets files with CRLF line ends parse like the rest.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      // A # opens a comment only where a token could start; within quotes or in the middle of a
      // bare word, as in a#b, it is ordinary text.
      break;
    } else if (c == '"') {
      // There are no escapes: the next quote ends the name, so a name cannot contain one.
      size_t close = text.find('"', i + 1);
      if (close == std::string::npos) line.fail("a name has no closing double quote");
      out.push_back({text.substr(i + 1, close - i - 1), true});
      i = close + 1;
    } else {
      // A quote ends a bare word as well, so tap"drill" gives the same two tokens as with a space
      // between.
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

// Accepts local and within in either order, and a repeated within replaces the earlier one. A null
// local means the kind has no such option; the word then stays unread and is refused at the end of
// the line.
void tolerance(Line& l, std::optional<double>& within, bool* local) {
  while (!l.done()) {
    if (local && l.peekWord("local")) {
      ++l.at;
      *local = true;
    } else if (l.peekWord("within")) {
      ++l.at;
      within = l.number("a tolerance after within", 0, kScriptWorldLimit);
    } else {
      break;
    }
  }
}

std::optional<double> worldOrBlank(Line& l) {
  return l.numberOrBlank("a number or _", -kScriptWorldLimit, kScriptWorldLimit);
}

// What follows each condition's word: one reader a kind.
Condition condition(Line& l);

namespace k = conditions;

void read(Line& l, k::Scene& c) { c.index = static_cast<double>(l.whole("a build index", 0, 99)); }
void read(Line& l, k::Log& c) {
  c.text = l.name("the logged text");
  if (l.peekWord("count")) {
    ++l.at;
    // The limit of 1e9 fits an int, so the cast cannot overflow.
    c.count = static_cast<int>(l.whole("a count", 0, kScriptCountLimit));
  }
}
void read(Line& l, k::NoLog& c) { c.text = l.name("the logged text"); }
template <const char* Word>
void read(Line& l, k::OnObject<Word>& c) {
  c.name = l.name("an object name");
}
void read(Line& l, k::Alpha& c) {
  c.name = l.name("an object name");
  c.alpha = l.number("an alpha", 0, 1);
}
template <const char* Word>
void read(Line& l, k::Pair<Word>& c) {
  c.name = l.name("an object name");
  c.x = worldOrBlank(l);
  c.y = worldOrBlank(l);
  // This compares addresses: kPosition is one inline array, so its address tells which kind the
  // template stands for. Scale and size pass null and so refuse local.
  tolerance(l, c.within, Word == k::kPosition ? &c.local : nullptr);
}
void read(Line& l, k::Rotation& c) {
  c.name = l.name("an object name");
  c.z = l.coordinate("an angle");
  tolerance(l, c.within, &c.local);
}
void read(Line& l, k::Image& c) {
  c.name = l.name("an object name");
  c.image = l.name("an image resource");
}
void read(Line& l, k::Children& c) {
  c.name = l.name("an object name");
  c.count = static_cast<double>(l.whole("a number of children", 0, kScriptCountLimit));
}
void read(Line& l, k::Sorting& c) {
  c.name = l.name("an object name");
  c.order = static_cast<double>(l.whole("a sorting order", -kScriptCountLimit, kScriptCountLimit));
}
void read(Line& l, k::CameraSize& c) {
  c.size = l.number("a size", 0, kScriptWorldLimit);
  tolerance(l, c.within, nullptr);
}
void read(Line& l, k::Setting& c) {
  c.key = l.name("a setting key");
  if (l.peekWord("absent")) {
    ++l.at;
  } else {
    // The range is that of int, which a double holds exactly, so the Checker's cast back to int
    // gives the number that was written.
    c.value =
        static_cast<double>(l.whole("a stored value (or absent)", std::numeric_limits<int>::min(),
                                    std::numeric_limits<int>::max()));
  }
}
void read(Line& l, k::Ads& c) {
  c.figure = l.word("initialised, banners, banner-hides, interstitials or showing");
  const std::string& f = c.figure;
  // A misspelt figure has to stop here, because the Checker would count it as interstitials.
  if (f != "initialised" && f != "banners" && f != "banner-hides" && f != "interstitials" &&
      f != "showing")
    l.fail("unknown ads figure " + cutForMessage(f));
  // Showing is a yes or no question and leaves the count empty; the other figures must have one,
  // since the Checker dereferences it.
  if (f != "showing") c.count = static_cast<double>(l.whole("a count", 0, kScriptCountLimit));
}
void read(Line& l, k::Rate& c) {
  c.figure = l.word("prompts or events");
  if (c.figure != "prompts" && c.figure != "events")
    l.fail("unknown rate figure " + cutForMessage(c.figure));
  c.count = static_cast<double>(l.whole("a count", 0, kScriptCountLimit));
}
void read(Line& l, k::Hint& c) { c.name = l.name("the object the idle hint's hand points at"); }
void read(Line& l, k::Not& c) {
  // Counted before the inner condition is read, so the ninth not fails without going deeper. This
  // also bounds the recursion of describe and check over the finished condition.
  if (++l.nots > kScriptNotLimit)
    l.fail("more than " + std::to_string(kScriptNotLimit) + " nested not");
  c.inner = std::make_unique<Condition>(condition(l));
}

// The word of every kind of a variant, with the reader that makes it: the variant's types
// are the one list of kinds.
template <class Kind>
struct Reader {
  std::string_view word;
  Kind (*read)(Line&);
};
template <class Kind, class K>
Reader<Kind> readerOf() {
  // The lambda captures nothing, so it converts to the plain function pointer that Reader holds.
  // The kind starts out default-constructed, and options the line leaves out keep their defaults.
  return {K::word, [](Line& l) -> Kind {
            K kind;
            read(l, kind);
            return kind;
          }};
}
template <class Kind, size_t... I>
auto readersOf(std::index_sequence<I...>) {
  // Expands to one entry per alternative in the variant's order, so a new type needs a word and a
  // read overload but no edit here.
  return std::array<Reader<Kind>, sizeof...(I)>{
      readerOf<Kind, std::variant_alternative_t<I, Kind>>()...};
}
template <class Kind>
const Reader<Kind>* readerFor(std::string_view word) {
  // Built once for each variant, on first use; being static, it keeps the returned pointer valid.
  static const auto table = readersOf<Kind>(std::make_index_sequence<std::variant_size_v<Kind>>{});
  for (const Reader<Kind>& r : table)
    if (r.word == word) return &r;
  return nullptr;
}

// Takes only the tokens its kind knows and leaves the rest, so that the caller can judge what
// follows.
Condition condition(Line& l) {
  std::string word = l.word("a condition");
  const Reader<ConditionKind>* r = readerFor<ConditionKind>(word);
  if (!r) l.fail("unknown condition " + cutForMessage(word));
  return {r->read(l)};
}

// A PNG's bare file name: no folder, no hidden file.
bool recordedPictureName(const std::string& name) {
  const std::string png = ".png";
  // The length test comes first so that the subtraction cannot wrap, and it asks for something
  // before the ending. The comparison is case-sensitive: shot.png passes, while .png, shot.PNG,
  // .shot.png and a/shot.png do not. Both slashes are refused on every platform.
  return name.size() > png.size() && name.compare(name.size() - png.size(), png.size(), png) == 0 &&
         name.find_first_of("/\\") == std::string::npos && name[0] != '.';
}

std::optional<double> overTime(Line& l) {
  if (!l.peekWord("over")) return std::nullopt;
  ++l.at;
  return l.seconds("seconds after over");
}

// The two labels serve only the error messages; `drag ... by` passes dx and dy.
ScriptPoint point(Line& l, const char* x = "x", const char* y = "y") {
  ScriptPoint p;
  p.x = l.coordinate(x);
  p.y = l.coordinate(y);
  return p;
}

namespace c = commands;

void read(Line& l, c::Wait& w) { w.seconds = l.seconds("seconds"); }
// A last "within T" of a line belongs to the command (a wait's, a follow's), not to its
// condition: it is taken off the line.
std::optional<double> lastWithin(Line& l) {
  size_t n = l.tokens.size();
  // Only the last two tokens are looked at. In `position "drill" -8.71 1.56 within 0.05 within 2`
  // the 2 goes to the command and 0.05 stays as the tolerance. A single within at the end also
  // goes to the command: `within 0.05` alone is then a time of 0.05 s, and the tolerance keeps its
  // default.
  if (n < 2 || l.tokens[n - 2].quoted || l.tokens[n - 2].text != "within") return std::nullopt;
  // A Line of one token reuses the number checks and reports errors under the right line number.
  Line tail{l.file, l.lineNumber, {l.tokens[n - 1]}};
  const double seconds = tail.seconds("seconds after within");
  l.tokens.resize(n - 2);
  return seconds;
}
void read(Line& l, c::WaitUntil& w) {
  // This has to come before the condition is read: tolerance keeps the last within it meets, so it
  // would take the 2 as the tolerance and leave the command without its time.
  w.within = lastWithin(l);
  w.condition = condition(l);
}
void read(Line& l, c::Expect& e) { e.condition = condition(l); }
Aim aim(Line& l) {
  if (!l.peekWord("at")) return l.name("an object name, or at X Y");
  ++l.at;
  return point(l);
}
void read(Line& l, c::Tap& t) { t.at = aim(l); }
void read(Line& l, c::Press& p) { p.at = aim(l); }
void read(Line& l, c::Release& r) {
  if (!l.peekWord("at")) return;
  ++l.at;
  r.at = point(l);
}
void read(Line& l, c::Move& m) {
  if (l.word("to") != "to") l.fail("expected to after move");
  m.to = point(l);
}
void read(Line& l, c::Hold& h) {
  h.name = l.name("an object name");
  h.seconds = l.seconds("seconds");
}
void read(Line& l, c::Drag& d) {
  // The form with from takes two world points and neither a target name nor via. The form with a
  // name may aim at an object, a point or a vector.
  if (l.peekWord("from")) {
    ++l.at;
    d.from = point(l);
    if (l.word("to") != "to") l.fail("expected to after the first point");
    d.to = point(l);
    d.over = overTime(l);
    return;
  }
  d.from = l.name("an object name, or from X Y");
  std::string how = l.word("to or by");
  if (how == "to") {
    // The quotes decide: a quoted token is a target object, a bare one must start a point. The via
    // option belongs to this branch, so after `by` it is refused as a leftover.
    if (l.peek() && l.peek()->quoted)
      d.to = l.name("a target name");
    else
      d.to = point(l);
    if (l.peekWord("via")) {
      ++l.at;
      d.via = l.name("the part that is carried");
    }
  } else if (how == "by") {
    d.to = c::Drag::By{point(l, "dx", "dy")};
  } else {
    l.fail("expected to or by after the name");
  }
  d.over = overTime(l);
}
void read(Line& l, c::Key& k) {
  if (l.word("a key") != "back") l.fail("the only key is back");
  if (!l.done()) k.seconds = l.seconds("seconds");
}
void read(Line& l, c::Screenshot& s) {
  s.file = l.name("a file name");
  if (s.file.empty()) l.fail("a screenshot needs a file name");
}
void read(Line& l, c::Load& load) {
  load.index = static_cast<int>(l.whole("a build index", 0, kLastScene));
}
void read(Line&, c::Quit&) {}
void read(Line& l, c::FollowHint& f) {
  f.within = lastWithin(l);
  if (l.peekWord("late")) {
    ++l.at;
    f.late = l.seconds("seconds after late");
  }
  if (l.done() || l.word("until") != "until") l.fail("expected until after follow-hint");
  f.condition = condition(l);
}

Command command(Line& l) {
  Command c;
  c.line = l.lineNumber;
  std::string word = l.word("a command");
  const Reader<CommandKind>* r = readerFor<CommandKind>(word);
  if (!r) l.fail("unknown command " + cutForMessage(word));
  c.kind = r->read(l);
  // Readers stop at the first token they do not know, so this is what refuses leftovers such as
  // the 3 in `wait 2 3`.
  l.end();
  return c;
}

}  // namespace

PlayScript parsePlayScriptText(const std::string& whole, const std::filesystem::path& file) {
  PlayScript script;
  script.file = file;
  std::string text = whole;
  // A last line without its line end is dropped only when the complete lines before it carry a
  // recording header. In a script without one, that line counts like the others.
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
    // Counted before empty lines are skipped, so that messages and Command::line match the line
    // numbers of the file.
    ++number;
    Line line{file, number, {}};
    line.tokens = tokenize(raw, line);
    if (line.tokens.empty()) continue;
    script.commands.push_back(command(line));
    // A recording comes from someone else's machine: its pictures go beside the replay.
    const auto* shot = std::get_if<commands::Screenshot>(&script.commands.back().kind);
    // Scripts without a recording header are not held to this, so their screenshots may name a
    // folder.
    if (script.recording && shot && !recordedPictureName(shot->file))
      line.fail(
          "a recording's screenshot is a file name ending .png, written where it is "
          "replayed: " +
          cutForMessage(shot->file));
  }
  return script;
}

PlayScript parsePlayScript(const std::filesystem::path& file) {
  SmallFile f = readSmallFile(file, kScriptFileLimit);
  // No line has been read yet, so the message names only the file and the reason.
  if (f.status != SmallFile::Read) throw ScriptError(file.string() + ": " + f.error);
  return parsePlayScriptText(f.text, file);
}

}  // namespace derrick
