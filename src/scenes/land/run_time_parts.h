// Components that the land scenes give an object for one step of a task and take away
// again (drag components, pulsing effects, the trigger handler), named by their layout type
// name so that a scene needs none of their headers. An unknown name is a programming fault
// and is reported loudly; a component that is not there is simply not removed.
#pragma once

#include <string_view>

namespace derrick {

class GameObject;
class Component;

Component& addPart(GameObject& o, std::string_view type);
// Removes the first component of that type (not already being removed), if any.
void removePart(GameObject& o, std::string_view type);
bool hasPart(const GameObject& o, std::string_view type);

}  // namespace derrick
