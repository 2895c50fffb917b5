// The scenes the one on the screen may lead to, built a piece at a time into worlds of their
// own (never started, never shown, never touching the running game), so that the renderer
// can list their art and have it made before the player asks for them: a page, which draws
// its art slowly, then changes scene without waiting for the browser.
#pragma once

#include <memory>
#include <vector>

#include "platform/layout.h"
#include "platform/world.h"

namespace derrick {

class ScenesAhead {
 public:
  // Starts over: these scenes, in turn (the files found by `files`).
  void begin(const std::vector<int>& scenes, const LayoutLoader& files);
  // One piece of the building; true when a scene's world is whole (built()), until next().
  bool step();
  // The scene just built: its world and the loader that built it (its templates' art).
  World* built() { return done_ ? &current_->world : nullptr; }
  const LayoutLoader* builder() const { return done_ ? &current_->layouts : nullptr; }
  // Lets go of the scene built and goes on to the next; false when none is left.
  bool next();
  bool busy() const { return current_ != nullptr; }

 private:
  struct Scene {
    World world;
    LayoutLoader layouts;
    std::unique_ptr<LayoutLoader::StagedBuild> build;
  };
  void open();
  std::vector<std::filesystem::path> files_;
  size_t at_ = 0;
  std::unique_ptr<Scene> current_;
  bool done_ = false;
};

}  // namespace derrick
