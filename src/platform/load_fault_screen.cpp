/*
 * Fills a world with a plain screen that reports a load fault: a camera and three texts, one above
 * the other, for title, fault and advice. It reads no layout, so it can be built when a layout is
 * what failed.
 */
#include "platform/load_fault_screen.h"

#include "platform/camera.h"
#include "platform/game_object.h"
#include "platform/sprite.h"
#include "platform/strings.h"
#include "platform/world.h"

namespace derrick {

namespace {

constexpr Color kInk{0.17f, 0.17f, 0.17f, 1};  // the game's outline colour
constexpr Color kPaleSky{0.85f, 0.95f, 1.0f, 1};

// Places the text at x = 0 and z = 0, so callers choose only the height, and returns the component
// for further calls on it.
Text& addText(World& world, const char* name, float y, const std::string& text, float size,
              bool bold, Vec2 box) {
  GameObject& o = world.create(name);
  o.setLocalPosition({0, y, 0});
  Text& t = o.add<Text>();
  t.text = text;
  t.fontSize = size;
  t.bold = bold;
  t.color = kInk;
  t.box = box;
  return t;
}

}  // namespace

void buildLoadFaultScreen(World& world, const std::string& fault) {
  GameObject& cam = world.create("Main Camera");
  cam.setTag("MainCamera");
  cam.setLocalPosition({0, 0, -10});
  Camera& camera = cam.add<Camera>();
  camera.orthographicSize = 4;
  camera.background = kPaleSky;
  addText(world, "loadFaultTitle", 1.9f, "", 0.5f, true, {11, 1.1f}).setWords(tr("fault.title"));
  // The fault itself is for whoever mends the files: it stays as the game wrote it.
  addText(world, "loadFault", 0.2f, fault, 0.3f, false, {10.5f, 2});
  // The text starts empty, as for the title, because setWords() supplies the words from the string
  // table.
  addText(world, "loadFaultAdvice", -1.8f, "", 0.3f, false, {11, 1.4f})
      .setWords(tr("fault.advice"));
}

}  // namespace derrick
