// The input of the layout targets: a layout, then any prefabs it may use, each after a line
// of its own:
//
//   {"objects": [{"prefab": "wheel", "name": "w"}]}
//   #prefab wheel
//   {"name": "wheel", "components": [{"type": "Sprite", "image": "s7/wheel1"}]}
//
// Prefabs it does not give are the game's own, and so is the art. A component that names
// templates as scene scripts do, FuzzTemplates ("a", "b"), lets the fuzzing reach the
// template checks.
#pragma once

#include <map>
#include <string>

namespace derrick::fuzz {

// The layout, with the prefabs after it taken out into their own texts.
std::string layoutAndPrefabs(const std::string& text, std::map<std::string, std::string>& prefabs);

}  // namespace derrick::fuzz
