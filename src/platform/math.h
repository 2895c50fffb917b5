// Small value types of the scene: vectors, colours, rotations and affine transforms.
// The scene is 2D seen by an orthographic camera along +z; depth (z) orders colliders
// and sprites that share a sorting order.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace derrick {

struct Vec2 {
  float x = 0, y = 0;
  friend bool operator==(const Vec2&, const Vec2&) = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend bool operator==(const Vec3&, const Vec3&) = default;
  Vec3 operator+(const Vec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vec3 operator-(const Vec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3 operator-() const { return {-x, -y, -z}; }
  friend Vec3 operator*(float s, const Vec3& v) { return {s * v.x, s * v.y, s * v.z}; }
  float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
  float length() const { return std::sqrt(x * x + y * y + z * z); }
};

inline Vec3 mul(const Vec3& a, const Vec3& b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

inline constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
inline constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

// An angle as an object reports it: 0 <= a < 360.
inline float normalizeDegrees(float a) {
  float r = std::fmod(a, 360.0f);
  if (r < 0) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  // Values that round to 360 after a tiny negative remainder read as 0.
  if (r >= 359.99995f) r = 0;
  return r;
}

struct Quat {
  float w = 1, x = 0, y = 0, z = 0;
  Quat operator*(const Quat& q) const {
    return {w * q.w - x * q.x - y * q.y - z * q.z, w * q.x + x * q.w + y * q.z - z * q.y,
            w * q.y - x * q.z + y * q.w + z * q.x, w * q.z + x * q.y - y * q.x + z * q.w};
  }
  Quat conjugate() const { return {w, -x, -y, -z}; }
  Vec3 rotate(const Vec3& v) const {
    Quat p{0, v.x, v.y, v.z};
    Quat r = (*this) * p * conjugate();
    return {r.x, r.y, r.z};
  }
  static Quat axisAngle(const Vec3& axis, float degrees) {
    float h = degrees * kDegToRad * 0.5f;
    float s = std::sin(h);
    return {std::cos(h), axis.x * s, axis.y * s, axis.z * s};
  }
  // Euler angles in degrees, applied z first, then x, then y (the usual order of 2D engines
  // that keep a 3D transform).
  static Quat fromEuler(const Vec3& e) {
    return axisAngle({0, 1, 0}, e.y) * axisAngle({1, 0, 0}, e.x) * axisAngle({0, 0, 1}, e.z);
  }
  Vec3 toEuler() const {
    // Inverse of fromEuler (Y * X * Z), each angle normalised to [0, 360).
    float sinX = 2.0f * (w * x - y * z);
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex, ey, ez;
    if (std::fabs(sinX) > 0.99999f) {
      ex = std::asin(sinX);
      ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z));
      ez = 0;
    } else {
      ex = std::asin(sinX);
      ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y));
      ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z));
    }
    return {normalizeDegrees(ex * kRadToDeg), normalizeDegrees(ey * kRadToDeg),
            normalizeDegrees(ez * kRadToDeg)};
  }
  bool isZOnly() const { return x == 0 && y == 0; }
};

}  // namespace derrick
