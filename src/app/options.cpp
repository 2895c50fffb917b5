#include "app/options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace derrick {

const char* usage() {
  return "usage: derrick [--headless --script FILE] [--scene N] [--seed S] [--fps F]\n"
         "               [--settings DIR] [--offline] [--size WxH] [--assets DIR]\n"
         "               [--ads overlay] [--quit-after SECONDS]\n"
         "       derrick --record FILE [--scene N] [--seed S] [--fps F] [--settings DIR] ...\n"
         "\n"
         "  --headless          no window and no audio device (play scripts, tests)\n"
         "  --script FILE       drive the game with a play script\n"
         "  --scene N           start at build index N instead of the main menu\n"
         "  --seed S            seed of every random pick (default 1)\n"
         "  --fps F             frames per second of game time in headless runs (default 60)\n"
         "  --settings DIR      folder of the stored settings\n"
         "  --offline           report no network connection (headless)\n"
         "  --size WxH          size of the window, or of the headless picture (default 1200x800)\n"
         "  --assets DIR        where layouts, sprites and sounds are\n"
         "  --ads overlay       draw labelled placeholder ads\n"
         "  --quit-after S      end the run after S seconds of game time\n"
         "  --record FILE       write the session in the window to FILE as a play script\n"
         "                      (F12 marks the moment to report; replay it with --script)\n";
}

std::optional<Options> parseOptions(int argc, char** argv) {
  Options o;
  auto need = [&](int& i, const char* flag) -> const char* {
    if (i + 1 >= argc) {
      std::fprintf(stderr, "derrick: %s needs a value\n%s", flag, usage());
      return nullptr;
    }
    return argv[++i];
  };
  auto integer = [&](const char* text, const char* flag, long lo, long hi) -> std::optional<long> {
    char* end = nullptr;
    long v = std::strtol(text, &end, 10);
    if (!end || *end || v < lo || v > hi) {
      std::fprintf(stderr, "derrick: %s: not a valid value: %s\n", flag, text);
      return std::nullopt;
    }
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
      auto n = integer(v, "--scene", 0, 16);
      if (!n) return std::nullopt;
      o.scene = static_cast<int>(*n);
    } else if (a == "--seed") {
      if (!(v = need(i, "--seed"))) return std::nullopt;
      auto n = integer(v, "--seed", 0, 4294967295L);
      if (!n) return std::nullopt;
      o.seed = static_cast<unsigned>(*n);
    } else if (a == "--fps") {
      if (!(v = need(i, "--fps"))) return std::nullopt;
      auto n = integer(v, "--fps", 1, 1000);
      if (!n) return std::nullopt;
      o.fps = static_cast<int>(*n);
    } else if (a == "--settings") {
      if (!(v = need(i, "--settings"))) return std::nullopt;
      o.settingsDir = v;
    } else if (a == "--record") {
      if (!(v = need(i, "--record"))) return std::nullopt;
      o.record = v;
    } else if (a == "--assets") {
      if (!(v = need(i, "--assets"))) return std::nullopt;
      o.assetsDir = v;
    } else if (a == "--size") {
      if (!(v = need(i, "--size"))) return std::nullopt;
      int w = 0, h = 0;
      char x = 0;
      if (std::sscanf(v, "%d%c%d", &w, &x, &h) != 3 || x != 'x' || w < 16 || h < 16 || w > 8192 ||
          h > 8192) {
        std::fprintf(stderr, "derrick: --size: expected WxH, such as 1200x800: %s\n", v);
        return std::nullopt;
      }
      o.width = w;
      o.height = h;
    } else if (a == "--ads") {
      if (!(v = need(i, "--ads"))) return std::nullopt;
      if (std::string(v) != "overlay" && std::string(v) != "trace") {
        std::fprintf(stderr, "derrick: --ads: expected overlay or trace: %s\n", v);
        return std::nullopt;
      }
      o.adsOverlay = std::string(v) == "overlay";
    } else if (a == "--quit-after") {
      if (!(v = need(i, "--quit-after"))) return std::nullopt;
      o.quitAfter = std::atof(v);
    } else {
      std::fprintf(stderr, "derrick: unknown option %s\n%s", a.c_str(), usage());
      return std::nullopt;
    }
  }
  if (o.record && (o.headless || o.script)) {
    std::fprintf(stderr, "derrick: --record records the window; a headless run is a script\n");
    return std::nullopt;
  }
  if (o.headless && !o.script && o.quitAfter <= 0) {
    std::fprintf(stderr, "derrick: --headless needs --script FILE or --quit-after SECONDS\n");
    return std::nullopt;
  }
  return o;
}

}  // namespace derrick
