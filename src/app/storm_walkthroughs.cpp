/*
 * Builds the scene-to-walkthrough table from the header lines of every .play file in a folder.
 * Each file is read whole and its lines are scanned for the storm, args and before headers, in
 * whatever order they stand. Checks that combine headers wait until the last line has been seen.
 * The first fault throws, so a caller gets a complete table or none.
 */
#include "app/storm_walkthroughs.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "app/play_script.h"
#include "platform/small_file.h"
#include "shell/scene_table.h"

namespace derrick {

namespace {

[[noreturn]] void refuse(const std::filesystem::path& file, int line, const std::string& what) {
  throw std::runtime_error(file.string() + ":" + std::to_string(line) + ": " + what);
}

// The value of a header line "# NAME: value", if the line is one.
std::optional<std::string> header(const std::string& line, const std::string& name) {
  std::string start = "# " + name + ":";
  if (line.rfind(start, 0) != 0) return std::nullopt;
  std::string v = line.substr(start.size());
  // A blank value gives npos here, which empties the string, and the next erase then starts at
  // npos + 1, which is 0. The carriage return is trimmed below because std::getline leaves it on
  // lines that end in CRLF.
  v.erase(0, v.find_first_not_of(" \t"));
  v.erase(v.find_last_not_of(" \t\r") + 1);
  return v;
}

}  // namespace

std::filesystem::path defaultWalkthroughsDir(const std::filesystem::path& assets) {
  // "assets/" and "assets" alike: the folder that holds the assets folder.
  return (assets / "..").lexically_normal() / "tests" / "walkthroughs";
}

StormWalkthroughs findStormWalkthroughs(const std::filesystem::path& dir) {
  StormWalkthroughs found;
  std::error_code ec;
  if (!std::filesystem::is_directory(dir, ec)) return found;
  std::vector<std::filesystem::path> files;
  for (const auto& e : std::filesystem::directory_iterator(dir, ec))
    if (e.path().extension() == ".play") files.push_back(e.path());
  // Directory order is unspecified; sorting makes the same file win, and the same one be refused,
  // on every run.
  std::sort(files.begin(), files.end());
  for (const auto& file : files) {
    SmallFile f = readSmallFile(file, kScriptFileLimit);
    if (f.status != SmallFile::Read) refuse(file, 0, f.error);
    std::stringstream in(f.text);
    std::optional<int> scene;
    // Kept so that faults found after the loop can still point at the storm line.
    int sceneLine = 0;
    std::string args, before;
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      if (auto v = header(line, "storm")) {
        // The digit test keeps std::stoi from throwing: an empty value, "-1" and "100" all stop
        // here before they are converted.
        bool digits = !v->empty() && v->size() <= 2 &&
                      v->find_first_not_of("0123456789") == std::string::npos;
        if (!digits || std::stoi(*v) > kLastScene)
          refuse(file, n, "expected # storm: K, a build index");
        if (scene) refuse(file, n, "a second # storm line");
        scene = std::stoi(*v);
        sceneLine = n;
      } else if (auto a = header(line, "args")) {
        args = *a;
      } else if (header(line, "before")) {
        // The whole line is kept, not its value, so a before header with nothing after the colon
        // still counts.
        before = line;
      }
    }
    if (!scene) continue;
    // The storm plays the walkthrough as a launch with --scene K and nothing else would.
    std::string want = *scene == 0 ? "" : "--scene " + std::to_string(*scene);
    // Scene 0 may leave args out or say --scene 0. For scene 2 only --scene 2 passes, so a missing
    // args line is refused too.
    if (args != want && args != "--scene " + std::to_string(*scene))
      refuse(file, sceneLine,
             "a storm walkthrough starts from a plain --scene " + std::to_string(*scene) +
                 " launch, but this one asks for \"" + args + "\"");
    if (!before.empty())
      refuse(file, sceneLine, "a storm walkthrough cannot need another script run before it");
    auto& slot = found.byScene[static_cast<size_t>(*scene)];
    if (slot)
      refuse(file, sceneLine,
             "scene " + std::to_string(*scene) + " is already stormed with " + slot->string());
    slot = file;
  }
  return found;
}

}  // namespace derrick
