/*
 * Turns the command line into an Options in one pass from left to right, then judges the result as
 * a whole. An argument is tried first as a flag on its own, then looked up in a table that pairs
 * each remaining option with a reader, which takes the next argument as its value. A reader
 * changes the options only once its value has passed, and otherwise writes the reason itself. The
 * first fault ends the parse with nothing returned. Conflicts between options wait until the end,
 * so their order on the command line does not matter.
 */
#include "app/options.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "platform/message_text.h"
#include "platform/strings.h"
#include "shell/scene_table.h"

namespace derrick {

// Nothing ties this text to readFlag or kValueOptions: an option added there has to be described
// here by hand.
const char* usage() {
  return "usage: derrick [--headless --script FILE] [--scene N] [--seed S] [--fps F]\n"
         "               [--settings DIR] [--offline] [--size WxH] [--assets DIR]\n"
         "               [--ads overlay] [--quit-after SECONDS] [--lang CODE]\n"
         "       derrick --headless --monkey N [--seed S] [--scene K] [--settings DIR]\n"
         "               [--walkthroughs DIR]\n"
         "       derrick --record FILE [--scene N] [--seed S] [--fps F] [--settings DIR] ...\n"
         "\n"
         "  --headless          no window and no audio device (play scripts, tests)\n"
         "  --script FILE       drive the game with a play script (needs --headless)\n"
         "  --scene N           start at build index N instead of the main menu\n"
         "  --seed S            seed of every random pick (default 1)\n"
         "  --fps F             frames per second of game time in headless runs (default 60)\n"
         "  --settings DIR      folder of the stored settings\n"
         "  --offline           report no network connection (headless)\n"
         "  --size WxH          size of the window, or of the headless picture (default 1200x800)\n"
         "  --assets DIR        where layouts, sprites and sounds are\n"
         "  --ads overlay       draw labelled placeholder ads\n"
         "  --quit-after S      end the run after S seconds of game time\n"
         "  --lang CODE         the language of the game's words (de, pt-BR, ...) instead of\n"
         "                      the device's; one without a table falls back to English\n"
         "  --monkey N          the storm: N random taps, holds, drags and back keys on scene K\n"
         "                      (or on every scene), then its walkthrough from a fresh load\n"
         "  --walkthroughs DIR  where the storm finds the walkthroughs (\"# storm: K\")\n"
         "  --record FILE       write the session in the window to FILE as a play script\n"
         "                      (F12 marks the moment to report; replay it with --script)\n";
}

namespace {

// A whole number written in decimal digits (an optional minus first), from lo to hi.
std::optional<long long> wholeNumber(const char* text, long long lo, long long hi) {
  // The minus is skipped only for the digit check; strtoll below still reads it. A lone "-" leaves
  // no digits and is refused.
  const char* digits = text[0] == '-' ? text + 1 : text;
  // Checked before converting because strtoll alone is too lenient: it skips leading blanks, takes
  // a plus and stops quietly at the first stray character, so "12ab" would pass as 12.
  if (!*digits || std::strspn(digits, "0123456789") != std::strlen(digits)) return std::nullopt;
  // strtoll sets errno on overflow but does not clear it on success, so an older ERANGE would
  // refuse a good number.
  errno = 0;
  long long v = std::strtoll(text, nullptr, 10);
  if (errno == ERANGE || v < lo || v > hi) return std::nullopt;
  return v;
}

// "1200x800": two whole numbers and nothing else.
bool frameSize(const char* text, int& w, int& h) {
  // Splits at the first x: "1200x800" gives "1200" and "800", while "1200x800x2" leaves "800x2",
  // which wholeNumber refuses.
  const char* x = std::strchr(text, 'x');
  if (!x) return false;
  std::string left(text, x);
  // Both halves are read before either is stored, so a bad height leaves the width untouched as
  // well.
  auto a = wholeNumber(left.c_str(), 16, 8192), b = wholeNumber(x + 1, 16, 8192);
  if (!a || !b) return false;
  w = static_cast<int>(*a);
  h = static_cast<int>(*b);
  return true;
}

// A whole number for a flag, from lo to hi; nothing, with the reason on standard error,
// when it is not one.
std::optional<long long> integer(const char* text, const char* flag, long long lo, long long hi) {
  auto v = wholeNumber(text, lo, hi);
  if (!v)
    std::fprintf(stderr, "derrick: %s: expected a whole number from %lld to %lld: %s\n", flag, lo,
                 hi, cutForMessage(text).c_str());
  return v;
}

// The options that take a value, each read into the options or refused on standard error.
struct ValueOption {
  const char* flag;
  // Returns false only after telling the reason, since parseOptions adds no message of its own. A
  // plain function pointer, so the lambdas in the table cannot capture anything.
  bool (*read)(Options& o, const char* value);
};

bool readSize(Options& o, const char* v) {
  if (frameSize(v, o.width, o.height)) return true;
  std::fprintf(stderr,
               "derrick: --size: expected WxH from 16x16 to 8192x8192, such as 1200x800: %s\n",
               cutForMessage(v).c_str());
  return false;
}

bool readAds(Options& o, const char* v) {
  if (std::string(v) != "overlay" && std::string(v) != "trace") {
    std::fprintf(stderr, "derrick: --ads: expected overlay or trace: %s\n",
                 cutForMessage(v).c_str());
    return false;
  }
  // "trace" switches the placeholders off again, so the last --ads given decides.
  o.adsOverlay = std::string(v) == "overlay";
  return true;
}

bool readLanguage(Options& o, const char* v) {
  std::string tag = Strings::normalise(v);
  if (tag.empty()) {
    std::fprintf(stderr, "derrick: --lang: expected a language code such as de or pt-BR: %s\n",
                 cutForMessage(v).c_str());
    return false;
  }
  // The normalised form is kept, not the text as typed. Whether the game has words in that
  // language is found out later, in loadWords.
  o.language = tag;
  return true;
}

bool readQuitAfter(Options& o, const char* v) {
  char* end = nullptr;
  double s = std::strtod(v, &end);
  // strtod would also take signs, exponents, hexadecimal, "inf" and "nan"; only digits and points
  // are let through.
  bool decimal = *v && std::strspn(v, "0123456789.") == std::strlen(v);
  // The end pointer catches what the character check cannot: "1.2.3" is all digits and points, but
  // strtod stops at the second point.
  if (!decimal || *end || !std::isfinite(s) || s < 0 || s > 86400) {
    std::fprintf(stderr, "derrick: --quit-after: expected seconds from 0 to 86400: %s\n",
                 cutForMessage(v).c_str());
    return false;
  }
  o.quitAfter = s;
  return true;
}

const ValueOption kValueOptions[] = {
    {"--script",
     [](Options& o, const char* v) {
       // Paths are stored as given; a missing file or folder comes to light when the run opens it.
       o.script = v;
       return true;
     }},
    {"--scene",
     [](Options& o, const char* v) {
       auto n = integer(v, "--scene", 0, kLastScene);
       if (n) {
         o.scene = static_cast<int>(*n);
         // Scene 0 is both a valid choice and the default, so the number alone cannot tell a storm
         // on scene 0 from one on every scene.
         o.sceneGiven = true;
       }
       return n.has_value();
     }},
    {"--seed",
     [](Options& o, const char* v) {
       auto n = integer(v, "--seed", 0, std::numeric_limits<uint32_t>::max());
       if (n) o.seed = static_cast<uint32_t>(*n);
       return n.has_value();
     }},
    {"--fps",
     [](Options& o, const char* v) {
       // At least 1, because the frame time is 1 divided by this.
       auto n = integer(v, "--fps", 1, 1000);
       if (n) o.fps = static_cast<int>(*n);
       return n.has_value();
     }},
    {"--monkey",
     [](Options& o, const char* v) {
       // Zero is refused because in Options it means no storm.
       auto n = integer(v, "--monkey", 1, 100000000);
       if (n) o.monkey = static_cast<long>(*n);
       return n.has_value();
     }},
    {"--settings",
     [](Options& o, const char* v) {
       o.settingsDir = v;
       return true;
     }},
    {"--record",
     [](Options& o, const char* v) {
       o.record = v;
       return true;
     }},
    {"--assets",
     [](Options& o, const char* v) {
       o.assetsDir = v;
       return true;
     }},
    {"--walkthroughs",
     [](Options& o, const char* v) {
       o.walkthroughsDir = v;
       return true;
     }},
    {"--size", readSize},
    {"--lang", readLanguage},
    {"--ads", readAds},
    {"--quit-after", readQuitAfter},
};

// A flag on its own; false when the argument is no such flag.
bool readFlag(Options& o, const std::string& a) {
  // Help is only noted here: the rest of the line must still parse and agree before main prints
  // the usage.
  if (a == "--headless")
    o.headless = true;
  else if (a == "--offline")
    o.offline = true;
  else if (a == "--help" || a == "-h")
    o.help = true;
  else
    return false;
  return true;
}

// Options that cannot go together; false, with the reason on standard error.
bool consistent(const Options& o) {
  const char* fault = nullptr;
  // The first rule that matches gives the one message. The last rule exists because a bare
  // headless run lasts quitAfter times fps frames: 2 seconds at 60 make 120, and 0 seconds make
  // none.
  if (o.record && (o.headless || o.script))
    fault = "--record records the window; a headless run is a script";
  else if (o.script && !o.headless)
    // The window plays with the player's hands; a script drives only a headless run.
    fault = "--script needs --headless";
  else if (o.monkey && (!o.headless || o.script))
    fault = "--monkey needs --headless and no --script";
  else if (o.walkthroughsDir && !o.monkey)
    fault = "--walkthroughs belongs to --monkey";
  else if (o.headless && !o.script && !o.monkey && o.quitAfter <= 0)
    fault = "--headless needs --script FILE, --monkey N or --quit-after SECONDS";
  if (fault) std::fprintf(stderr, "derrick: %s\n", fault);
  return !fault;
}

}  // namespace

std::optional<Options> parseOptions(int argc, char** argv) {
  Options o;
  o.arguments.assign(argv, argv + argc);
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (readFlag(o, a)) continue;
    const ValueOption* option = nullptr;
    for (const ValueOption& v : kValueOptions)
      if (a == v.flag) option = &v;
    if (!option) {
      std::fprintf(stderr, "derrick: unknown option %s\n%s", cutForMessage(a).c_str(), usage());
      return std::nullopt;
    }
    // Must come before the read: argv[argc] is null, and the readers expect a string.
    if (i + 1 >= argc) {
      std::fprintf(stderr, "derrick: %s needs a value\n%s", option->flag, usage());
      return std::nullopt;
    }
    // The next argument is taken as the value whatever it looks like, so "--script --headless"
    // names a file called "--headless". Stepping i here keeps the loop from reading the value as
    // an option.
    if (!option->read(o, argv[++i])) return std::nullopt;
  }
  if (!consistent(o)) return std::nullopt;
  return o;
}

}  // namespace derrick
