/*
 * Turns a stream of pseudo-random numbers into play-script lines, one event per call. Monkey::next
 * draws the kind of event, gathers touchable points from the live scene, has aim choose screen
 * points and writes them as world positions. The draws share one generator, so the same seed
 * against the same scenes gives the same lines, and adding or reordering a draw changes the events
 * after it.
 */
#include "app/monkey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/camera.h"
#include "platform/engine.h"
#include "platform/game_object.h"
#include "platform/physics.h"

namespace derrick {

namespace {

constexpr double kAnywhere = 0.2;  // share of points anywhere in the frame
constexpr float kMargin = 1;       // pixels kept from the frame's edge

std::string fixed(double v, int places) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*f", places, v);
  return text;
}

// The screen points of every collider a finger could touch now.
std::vector<Vec2> touchable(Engine& engine, const Camera& camera) {
  std::vector<Vec2> out;
  Vec2 frame = engine.screenSize;
  for (GameObject* o : engine.world().allObjects()) {
    if (!o->activeInHierarchy() || o->destroying()) continue;
    auto* c = o->get<BoxCollider>();
    if (!c || !c->enabled()) continue;
    // The centre alone decides: a box whose centre is outside the margin is left out even if part
    // of it shows.
    Vec2 p = camera.worldToScreen(c->worldBox().center, frame);
    if (p.x >= kMargin && p.x <= frame.x - kMargin && p.y >= kMargin && p.y <= frame.y - kMargin)
      out.push_back(p);
  }
  return out;
}

}  // namespace

// Keeps the top 27 of 32 random bits and divides by 2 to the 27th, so the largest result,
// 134217727 / 134217728, stays below 1.
double Monkey::unit() { return static_cast<double>(random_() >> 5) / 134217728.0; }

Vec2 Monkey::aim(const std::vector<Vec2>& targets, Vec2 frame) {
  Vec2 p;
  if (targets.empty() || chance(kAnywhere)) {
    // Braces evaluate left to right, so x is drawn before y with any compiler.
    p = {static_cast<float>(between(0, frame.x)), static_cast<float>(between(0, frame.y))};
  } else {
    size_t i = std::min(targets.size() - 1, static_cast<size_t>(unit() * targets.size()));
    // A finger lands near the middle of a thing, not on its exact centre.
    p = {targets[i].x + static_cast<float>(between(-12, 12)),
         targets[i].y + static_cast<float>(between(-12, 12))};
  }
  // The offset can leave the frame: a target at x = 5 moved by -12 gives -7, which becomes 1.
  p.x = std::clamp(p.x, kMargin, frame.x - kMargin);
  p.y = std::clamp(p.y, kMargin, frame.y - kMargin);
  return p;
}

std::vector<std::string> Monkey::next(Engine& engine) {
  std::vector<std::string> lines;
  Camera* camera = mainCamera();
  double pick = unit();
  // One draw picks the kind: below 0.06 the back key, to 0.55 a tap, to 0.7 a hold, the rest
  // drags. Without a camera there is no way to place a pointer, so it is the back key whatever was
  // drawn.
  if (!camera || pick < 0.06) {
    lines.push_back(chance(0.8) ? "key back" : "key back " + fixed(between(0.1, 1.2), 2));
  } else {
    Vec2 frame = engine.screenSize;
    std::vector<Vec2> targets = touchable(engine, *camera);
    auto world = [&](Vec2 screen) {
      Vec3 w = camera->screenToWorld(screen, frame);
      return fixed(w.x, 4) + " " + fixed(w.y, 4);
    };
    Vec2 from = aim(targets, frame);
    if (pick < 0.55) {
      lines.push_back("tap at " + world(from));
    } else if (pick < 0.7) {
      lines.push_back("press at " + world(from));
      lines.push_back("wait " + fixed(between(0.05, 2.0), 2));
      lines.push_back("release");
    } else {
      Vec2 to = aim(targets, frame);
      lines.push_back("drag from " + world(from) + " to " + world(to) + " over " +
                      fixed(between(0.05, 1.5), 2));
    }
  }
  // Children pause, mostly briefly, sometimes to watch what happens.
  double pause = chance(0.75) ? between(0, 0.5) : between(0.5, 3);
  lines.push_back("wait " + fixed(pause, 2));
  return lines;
}

}  // namespace derrick
