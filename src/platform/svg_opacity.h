// Art often gives one shape an opacity of its own (a shadow's ellipse, opacity="0.22"). A
// rasteriser draws such a shape into a layer of its own, the size of the whole picture, and
// then blends the layer in: for a shape painted only by its fill, or only by its stroke, its
// paint's own opacity gives the same picture without the layer. foldShapeOpacity() moves
// those opacities onto the paint, and leaves everything else as written (a shape with both a
// fill and a stroke, which a layer composes before it fades, a group, a shape with a style,
// a filter, a mask or a clip).
#pragma once

#include <string>
#include <string_view>

namespace derrick {

std::string foldShapeOpacity(std::string_view svg);

}  // namespace derrick
