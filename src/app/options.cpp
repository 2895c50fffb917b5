#include "app/options.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#include "platform/strings.h"
#include "shell/scene_table.h"

namespace derrick {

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
  const char* digits = text[0] == '-' ? text + 1 : text;
  if (!*digits || std::strspn(digits, "0123456789") != std::strlen(digits)) return std::nullopt;
  errno = 0;
  long long v = std::strtoll(text, nullptr, 10);
  if (errno == ERANGE || v < lo || v > hi) return std::nullopt;
  return v;
}

// "1200x800": two whole numbers and nothing else.
bool frameSize(const char* text, int& w, int& h) {
  const char* x = std::strchr(text, 'x');
  if (!x) return false;
  std::string left(text, x);
  auto a = wholeNumber(left.c_str(), 16, 8192), b = wholeNumber(x + 1, 16, 8192);
  if (!a || !b) return false;
  w = static_cast<int>(*a);
  h = static_cast<int>(*b);
  return true;
}

}  // namespace

std::optional<Options> parseOptions(int argc, char** argv) {
  Options o;
  auto need = [&](int& i, const char* flag) -> const char* {
    if (i + 1 >= argc) {
      std::fprintf(stderr, "derrick: %s needs a value\n%s", flag, usage());
      return nullptr;
    }
    return argv[++i];
  };
  auto integer = [&](const char* text, const char* flag, long long lo,
                     long long hi) -> std::optional<long long> {
    auto v = wholeNumber(text, lo, hi);
    if (!v)
      std::fprintf(stderr, "derrick: %s: expected a whole number from %lld to %lld: %s\n", flag, lo,
                   hi, text);
    return v;
  };
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    const char* v = nullptr;
    if (a == "--headless")
      o.headless = true;
    else if (a == "--offline")
      o.offline = true;
    else if (a == "--help" || a == "-h")
      o.help = true;
    else if (a == "--script") {
      if (!(v = need(i, "--script"))) return std::nullopt;
      o.script = v;
    } else if (a == "--scene") {
      if (!(v = need(i, "--scene"))) return std::nullopt;
      auto n = integer(v, "--scene", 0, kLastScene);
      if (!n) return std::nullopt;
      o.scene = static_cast<int>(*n);
      o.sceneGiven = true;
    } else if (a == "--seed") {
      if (!(v = need(i, "--seed"))) return std::nullopt;
      auto n = integer(v, "--seed", 0, std::numeric_limits<uint32_t>::max());
      if (!n) return std::nullopt;
      o.seed = static_cast<uint32_t>(*n);
    } else if (a == "--fps") {
      if (!(v = need(i, "--fps"))) return std::nullopt;
      auto n = integer(v, "--fps", 1, 1000);
      if (!n) return std::nullopt;
      o.fps = static_cast<int>(*n);
    } else if (a == "--monkey") {
      if (!(v = need(i, "--monkey"))) return std::nullopt;
      auto n = integer(v, "--monkey", 1, 100000000);
      if (!n) return std::nullopt;
      o.monkey = static_cast<long>(*n);
    } else if (a == "--settings") {
      if (!(v = need(i, "--settings"))) return std::nullopt;
      o.settingsDir = v;
    } else if (a == "--record") {
      if (!(v = need(i, "--record"))) return std::nullopt;
      o.record = v;
    } else if (a == "--assets") {
      if (!(v = need(i, "--assets"))) return std::nullopt;
      o.assetsDir = v;
    } else if (a == "--walkthroughs") {
      if (!(v = need(i, "--walkthroughs"))) return std::nullopt;
      o.walkthroughsDir = v;
    } else if (a == "--size") {
      if (!(v = need(i, "--size"))) return std::nullopt;
      if (!frameSize(v, o.width, o.height)) {
        std::fprintf(
            stderr, "derrick: --size: expected WxH from 16x16 to 8192x8192, such as 1200x800: %s\n",
            v);
        return std::nullopt;
      }
    } else if (a == "--lang") {
      if (!(v = need(i, "--lang"))) return std::nullopt;
      std::string tag = Strings::normalise(v);
      if (tag.empty()) {
        std::fprintf(stderr, "derrick: --lang: expected a language code such as de or pt-BR: %s\n",
                     v);
        return std::nullopt;
      }
      o.language = tag;
    } else if (a == "--ads") {
      if (!(v = need(i, "--ads"))) return std::nullopt;
      if (std::string(v) != "overlay" && std::string(v) != "trace") {
        std::fprintf(stderr, "derrick: --ads: expected overlay or trace: %s\n", v);
        return std::nullopt;
      }
      o.adsOverlay = std::string(v) == "overlay";
    } else if (a == "--quit-after") {
      if (!(v = need(i, "--quit-after"))) return std::nullopt;
      char* end = nullptr;
      double s = std::strtod(v, &end);
      bool decimal = *v && std::strspn(v, "0123456789.") == std::strlen(v);
      if (!decimal || *end || !std::isfinite(s) || s < 0 || s > 86400) {
        std::fprintf(stderr, "derrick: --quit-after: expected seconds from 0 to 86400: %s\n", v);
        return std::nullopt;
      }
      o.quitAfter = s;
    } else {
      std::fprintf(stderr, "derrick: unknown option %s\n%s", a.c_str(), usage());
      return std::nullopt;
    }
  }
  if (o.record && (o.headless || o.script)) {
    std::fprintf(stderr, "derrick: --record records the window; a headless run is a script\n");
    return std::nullopt;
  }
  if (o.script && !o.headless) {
    // The window plays with the player's hands; a script drives only a headless run.
    std::fprintf(stderr, "derrick: --script needs --headless\n");
    return std::nullopt;
  }
  if (o.monkey && (!o.headless || o.script)) {
    std::fprintf(stderr, "derrick: --monkey needs --headless and no --script\n");
    return std::nullopt;
  }
  if (o.walkthroughsDir && !o.monkey) {
    std::fprintf(stderr, "derrick: --walkthroughs belongs to --monkey\n");
    return std::nullopt;
  }
  if (o.headless && !o.script && !o.monkey && o.quitAfter <= 0) {
    std::fprintf(stderr,
                 "derrick: --headless needs --script FILE, --monkey N or --quit-after SECONDS\n");
    return std::nullopt;
  }
  return o;
}

}  // namespace derrick
