#include "platform/sdl/scenes_ahead.h"

#include "platform/layout_fields.h"

namespace derrick {

void ScenesAhead::begin(const std::vector<int>& scenes, const LayoutLoader& files) {
  current_.reset();
  done_ = false;
  files_.clear();
  at_ = 0;
  for (int n : scenes)
    if (auto file = files.sceneFile(n)) files_.push_back(*file);
  open();
}

void ScenesAhead::open() {
  current_.reset();
  done_ = false;
  if (at_ < files_.size()) current_ = std::make_unique<Scene>();
}

bool ScenesAhead::step() {
  if (!current_ || done_) return done_;
  try {
    if (!current_->build) {
      current_->build =
          current_->layouts.beginBuild(files_[at_], current_->world, /*checked=*/false);
      return false;
    }
    done_ = current_->build->step();
  } catch (const LayoutError&) {
    // A layout that will not build is refused when it is loaded; nothing is made ahead of it.
    next();
  }
  return done_;
}

bool ScenesAhead::next() {
  ++at_;
  open();
  return current_ != nullptr;
}

}  // namespace derrick
