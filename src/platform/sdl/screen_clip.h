// Cutting what is drawn to what the screen can show. SDL's software renderer takes every
// coordinate it is given: a sprite magnified past the screen (a tiny camera, a huge scale)
// reached it as triangles tens of thousands of pixels across, and as copies as large, which
// overflowed its arithmetic (a crash) or took gigabytes of temporary surfaces. Quads that
// reach further than a margin around the frame are cut to it first, so a frame's work and
// memory are bounded by the screen, whatever a layout asks for.
#pragma once

#include "platform/math.h"
#include "platform/sdl/letterbox.h"

namespace derrick {

// How far past the frame a drawing may reach uncut, in output pixels: far enough that every
// ordinary drawing (a backdrop that bleeds past the edge) is drawn exactly as it is.
inline constexpr float kDrawReach = 256;

// The frame grown by the reach on every side.
FrameRect reachOf(const FrameRect& frame);
bool inside(const Vec2* corners, int n, const FrameRect& r);

// A point of a cut quad: where it is, and where in the quad (s along c0 -> c1, t along
// c0 -> c3, both 0..1), from which its texture coordinates follow.
struct ClipPoint {
  double x, y, s, t;
};

// The part of the parallelogram c0 + s (c1 - c0) + t (c3 - c0), for s in [s0, s1] and t in
// [t0, t1], that lies in r: a convex polygon of at most 8 points in order; returns how many
// (fewer than 3: nothing of it is in r). Corners that are not finite give nothing.
int clipToRect(const Vec2 c[4], double s0, double s1, double t0, double t1, const FrameRect& r,
               ClipPoint out[8]);

}  // namespace derrick
