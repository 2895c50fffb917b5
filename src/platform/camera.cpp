/*
 * Converts between screen pixels, with y downwards, and world points, with y upwards, by way of a
 * -1 to 1 range across the view. Camera takes a fresh CameraView from its object's position for
 * each conversion and leaves the arithmetic to it. It also records the area shown so far.
 */
#include "platform/camera.h"

#include <algorithm>

#include "platform/game_object.h"
#include "platform/layout_fields.h"
#include "platform/world.h"

namespace derrick {

Vec3 CameraView::screenToWorld(Vec2 screen, Vec2 screenSize, float depth) const {
  // Pixel 150 of 600 gives -0.5, halfway from the centre to the left edge. A screen without size
  // gives the centre instead of dividing by zero.
  float nx = screenSize.x > 0 ? screen.x / screenSize.x * 2 - 1 : 0;
  float ny = screenSize.y > 0 ? 1 - screen.y / screenSize.y * 2 : 0;
  return {position.x + nx * half.x, position.y + ny * half.y, depth};
}

Vec2 CameraView::worldToScreen(const Vec3& world, Vec2 screenSize) const {
  float nx = (world.x - position.x) / half.x;
  float ny = (world.y - position.y) / half.y;
  return {(nx + 1) / 2 * screenSize.x, (1 - ny) / 2 * screenSize.y};
}

CameraView Camera::view() const { return {object().position(), halfExtents()}; }

void Camera::noteShown() {
  const CameraView v = view();
  const Vec2 lo{v.position.x - v.half.x, v.position.y - v.half.y};
  const Vec2 hi{v.position.x + v.half.x, v.position.y + v.half.y};
  // The first view is taken whole, since there is no earlier area to merge with.
  if (!shown_.any) {
    shown_ = {lo, hi, true};
    return;
  }
  shown_.lo = {std::min(shown_.lo.x, lo.x), std::min(shown_.lo.y, lo.y)};
  shown_.hi = {std::max(shown_.hi.x, hi.x), std::max(shown_.hi.y, hi.y)};
}

Vec3 Camera::screenToWorld(Vec2 screen, Vec2 screenSize, float depth) const {
  return view().screenToWorld(screen, screenSize, depth);
}

Vec2 Camera::worldToScreen(const Vec3& world, Vec2 screenSize) const {
  return view().worldToScreen(world, screenSize);
}

Ray Camera::screenToRay(Vec2 screen, Vec2 screenSize) const {
  Vec3 p = screenToWorld(screen, screenSize);
  // The ray starts at the camera's own depth and runs towards larger z.
  p.z = object().position().z;
  return {p, {0, 0, 1}};
}

void Camera::configure(FieldReader& f) {
  // A camera that sees nothing (or everything) would divide by zero turning screen points
  // into the world.
  f.read("size", orthographicSize, {0.01, 10000});
  f.read("aspect", aspect, {0.1, 10});
  f.read("background", background);
}

Camera* mainCamera() {
  static ComponentRef cached;
  // The last camera found is checked again at each call, as it may have been disabled or removed
  // since; while it holds, the walk over all objects is spared.
  if (auto* c = cached.as<Camera>(); c && c->isActiveAndEnabled() && !c->object().destroying())
    return c;
  for (GameObject* o : world().allObjects())
    if (o->activeInHierarchy() && !o->destroying())
      if (Camera* c = o->get<Camera>(); c && c->enabled()) {
        cached = c->ref();
        return c;
      }
  return nullptr;
}

}  // namespace derrick
