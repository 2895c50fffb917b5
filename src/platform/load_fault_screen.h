// The plain screen that takes a scene's place when its layout cannot be loaded in the
// window: what went wrong, in words a grown-up can pass on, until the window is closed.
//
//   buildLoadFaultScreen(world, "assets/layouts/07-*.json: scene 7 has no layout file");
#pragma once

#include <string>

namespace derrick {

class World;

// Adds the screen's camera and texts to the world's current scene (which should be empty).
void buildLoadFaultScreen(World& world, const std::string& fault);

}  // namespace derrick
