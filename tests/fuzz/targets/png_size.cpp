// The PNG readers: the size of any bytes' header within the bounds, and the check of the
// whole file's chunks saying yes or why not.
#include "fuzz_input.h"
#include "platform/image_info.h"

namespace derrick::fuzz {

void one(const std::string& bytes) {
  if (auto size = pngPixelSize(bytes))
    require(size->x >= 1 && size->y >= 1 && size->x <= kMaxPngPixels && size->y <= kMaxPngPixels);
  require(!pngProblem(bytes).empty() || pngPixelSize(bytes));
}

}  // namespace derrick::fuzz

DERRICK_FUZZ_TARGET
