// Where a sprite's image lands on the screen: the rectangle around its pivot, cut into
// pieces with their texture coordinates (nine-slice, tiles, scrolling material offset),
// then carried through the object's world transform and the camera into output pixels.
#pragma once

#include <vector>

#include "platform/math.h"
#include "platform/sdl/letterbox.h"

namespace derrick {

class Camera;
class GameObject;
class Sprite;

// An affine map from an object's local plane (world units, before its scale) to output
// pixels: p = origin + x * axisX + y * axisY. Exact, since every step on the way is affine.
struct ScreenMap {
  Vec2 origin, axisX, axisY;
  Vec2 operator()(float x, float y) const {
    return {origin.x + x * axisX.x + y * axisY.x, origin.y + x * axisX.y + y * axisY.y};
  }
  // Output pixels per local unit (the longer axis): the size art must be rasterised at.
  float scale() const;
  bool degenerate() const;
};

ScreenMap screenMap(const GameObject& object, const Camera& camera, Vec2 frameSize,
                    const FrameRect& output);

// A piece of a sprite: a local rectangle (y up) and the texture rectangle it shows
// (u right, v down, both 0..1).
struct Piece {
  Vec2 local0, local1;
  Vec2 uv0, uv1;
};

// The local rectangle of a drawn size around a pivot.
void pivotRect(Vec2 size, Vec2 pivot, Vec2& lo, Vec2& hi);

// Nine-slice cuts: the four x and four y positions (local, y up) and the matching u and v.
// Borders are in art pixels (100 to the unit); when the size is smaller than the two
// borders together they shrink in proportion, so corners never overlap.
struct SliceCuts {
  float x[4], y[4], u[4], v[4];
};
SliceCuts nineSliceCuts(Vec2 lo, Vec2 hi, Vec2 artPixels, float left, float right, float top,
                        float bottom);

// The pieces that fill [lo, hi] with an image repeated every tile (world units), shifted by
// a texture offset in image fractions (a positive x offset slides the image to the left).
void tilePieces(Vec2 lo, Vec2 hi, Vec2 tile, Vec2 offset, std::vector<Piece>& out);

// Every piece of a sprite, with flips applied.
void spritePieces(const Sprite& sprite, std::vector<Piece>& out);

}  // namespace derrick
