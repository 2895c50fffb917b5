// The SVG size reader: the root tag of any text, and the size it gives, within the text and
// the bounds.
#include "fuzz_input.h"
#include "platform/image_info.h"
#include "platform/svg_root.h"

namespace derrick::fuzz {

void one(const std::string& text) {
  if (auto root = findSvgRoot(text)) require(root->begin < root->end && root->end <= text.size());
  if (auto size = svgPixelSize(text))
    require(size->x > 0 && size->y > 0 && size->x <= kMaxSvgPixels && size->y <= kMaxSvgPixels);
}

}  // namespace derrick::fuzz

DERRICK_FUZZ_TARGET
