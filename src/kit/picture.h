// A picture of an object: a new object at the same place, turn and size in the world that
// carries copies of its sprites and of its children's, and nothing else (no collider, no
// tag, no script), so it looks the same but takes part in nothing. A vehicle that leaves
// the scene at a bump leaves its picture behind to show what happened.
//
//   GameObject& wreck = pictureOf(car, "wreck");
#pragma once

#include <string>

namespace derrick {

class GameObject;

GameObject& pictureOf(const GameObject& original, const std::string& name,
                      GameObject* parent = nullptr);

}  // namespace derrick
