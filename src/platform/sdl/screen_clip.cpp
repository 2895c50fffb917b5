#include "platform/sdl/screen_clip.h"

#include <cmath>

namespace derrick {

FrameRect reachOf(const FrameRect& f) {
  return {f.x - kDrawReach, f.y - kDrawReach, f.w + 2 * kDrawReach, f.h + 2 * kDrawReach};
}

bool inside(const Vec2* c, int n, const FrameRect& r) {
  for (int i = 0; i < n; ++i)
    if (!(c[i].x >= r.x && c[i].x <= r.x + r.w && c[i].y >= r.y && c[i].y <= r.y + r.h))
      return false;
  return true;
}

int clipToRect(const Vec2 c[4], double s0, double s1, double t0, double t1, const FrameRect& r,
               ClipPoint out[8]) {
  for (int i = 0; i < 4; ++i)
    if (!std::isfinite(c[i].x) || !std::isfinite(c[i].y)) return 0;
  // In doubles: a corner may lie millions of pixels away, and the cut point must still land
  // on the rectangle's edge.
  const double ox = c[0].x, oy = c[0].y;
  const double ax = double(c[1].x) - ox, ay = double(c[1].y) - oy;
  const double bx = double(c[3].x) - ox, by = double(c[3].y) - oy;
  auto at = [&](double s, double t) {
    return ClipPoint{ox + s * ax + t * bx, oy + s * ay + t * by, s, t};
  };
  ClipPoint a[8], b[8];
  a[0] = at(s0, t0), a[1] = at(s1, t0), a[2] = at(s1, t1), a[3] = at(s0, t1);
  int n = 4;
  // One edge of the rectangle at a time (Sutherland and Hodgman): the points on its inner
  // side stay, and where the polygon crosses it a point is made on it.
  const double x0 = r.x, x1 = double(r.x) + r.w, y0 = r.y, y1 = double(r.y) + r.h;
  for (int edge = 0; edge < 4 && n > 0; ++edge) {
    auto distance = [&](const ClipPoint& p) {  // >= 0 inside
      switch (edge) {
        case 0:
          return p.x - x0;
        case 1:
          return x1 - p.x;
        case 2:
          return p.y - y0;
        default:
          return y1 - p.y;
      }
    };
    int m = 0;
    for (int i = 0; i < n; ++i) {
      const ClipPoint& p = a[i];
      const ClipPoint& q = a[(i + 1) % n];
      const double dp = distance(p), dq = distance(q);
      if (dp >= 0 && m < 8) b[m++] = p;
      if ((dp >= 0) != (dq >= 0) && m < 8) {
        const double k = dp / (dp - dq);
        ClipPoint x{p.x + (q.x - p.x) * k, p.y + (q.y - p.y) * k, p.s + (q.s - p.s) * k,
                    p.t + (q.t - p.t) * k};
        // Exactly on the edge, whatever rounding says.
        if (edge == 0) x.x = x0;
        if (edge == 1) x.x = x1;
        if (edge == 2) x.y = y0;
        if (edge == 3) x.y = y1;
        b[m++] = x;
      }
    }
    for (int i = 0; i < m; ++i) a[i] = b[i];
    n = m;
  }
  for (int i = 0; i < n; ++i) out[i] = a[i];
  return n;
}

}  // namespace derrick
