/*
 * Fills a world with a fallback scene made of ordinary objects: one tagged orthographic camera and
 * three texts at x = 0, the given fault between a fixed title and fixed advice.
 */
#include "platform/load_fault_screen.h"

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/sprite.h"
#include "platform/world.h"

namespace derrick {

namespace {

constexpr Color kInk{0.17f, 0.17f, 0.17f, 1};  // the game's outline colour
constexpr Color kPaleSky{0.85f, 0.95f, 1.0f, 1};

void addText(World& world, const char* name, float y, const std::string& text, float size,
             bool bold, float wrap) {
  GameObject& o = world.create(name);
  o.setLocalPosition({0, y, 0});
  Text& t = o.add<Text>();
  t.text = text;
  t.fontSize = size;
  t.bold = bold;
  t.color = kInk;
  t.wrapWidth = wrap;
}

}  // namespace

void buildLoadFaultScreen(World& world, const std::string& fault) {
  GameObject& cam = world.create("Main Camera");
  cam.setTag("MainCamera");
  // The view runs along +z, so from z = -10 the texts at z = 0 lie ahead of it.
  cam.setLocalPosition({0, 0, -10});
  Camera& camera = cam.add<Camera>();
  camera.orthographicSize = 4;
  camera.background = kPaleSky;
  addText(world, "loadFaultTitle", 1.4f, "This part of the game could not be loaded.", 0.5f, true,
          11);
  // A fault can be of any length, hence smaller type than the title's (0.3 against 0.5) and
  // wrapping.
  addText(world, "loadFault", 0, fault, 0.3f, false, 10.5f);
  addText(world, "loadFaultAdvice", -1.5f,
          "The game's files need mending: installing the game again usually helps.\n"
          "Close the window to end the game.",
          0.3f, false, 11);
}

}  // namespace derrick
