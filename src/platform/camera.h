// The orthographic camera. Screen points are pixels of the scene frame, origin top left.
#pragma once

#include "platform/component.h"
#include "platform/math.h"

namespace derrick {

struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};
};

// What a camera shows at one moment, apart from the camera: a frame's pointer is read with
// the view that frame began with, even after the camera has moved on.
struct CameraView {
  Vec3 position;
  Vec2 half;  // half the visible width and height in world units

  Vec3 screenToWorld(Vec2 screen, Vec2 screenSize, float depth = 0) const;
  Vec2 worldToScreen(const Vec3& world, Vec2 screenSize) const;
};

class Camera : public Component {
 public:
  float orthographicSize = 3.2f;
  float aspect = 1.5f;
  Color background{0.56f, 0.83f, 1.0f, 1};

  Vec3 screenToWorld(Vec2 screen, Vec2 screenSize, float depth = 0) const;
  Vec2 worldToScreen(const Vec3& world, Vec2 screenSize) const;
  Ray screenToRay(Vec2 screen, Vec2 screenSize) const;
  // Half the visible width and height in world units.
  Vec2 halfExtents() const { return {orthographicSize * aspect, orthographicSize}; }
  CameraView view() const;

  // The part of the world the camera's frame has shown since the scene began, grown by the
  // engine at the end of every frame: what lies there a 3:2 screen has already shown.
  struct Shown {
    Vec2 lo, hi;
    bool any = false;
  };
  const Shown& shown() const { return shown_; }
  void noteShown();

  void configure(FieldReader& f) override;

 private:
  Shown shown_;
};

// The scene's main camera: the first active camera (nullptr when there is none).
Camera* mainCamera();

}  // namespace derrick
