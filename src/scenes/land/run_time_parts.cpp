/*
 * Turns a layout type name into a component operation: adding attaches a newly made instance,
 * while removing and testing share one search by exact type. Adding doesn't look for an existing
 * part, so two calls attach two.
 */
#include "scenes/land/run_time_parts.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <typeinfo>

#include "platform/game_object.h"
#include "platform/layout.h"

namespace derrick {

namespace {

std::unique_ptr<Component> make(std::string_view type) {
  std::unique_ptr<Component> c = componentTypes().make(std::string(type));
  if (!c) throw std::logic_error("no component type \"" + std::string(type) + "\"");
  return c;
}

Component* first(const GameObject& o, std::string_view type) {
  // A fresh instance tells the type apart; components are cheap to make and start nothing.
  std::unique_ptr<Component> probe = make(type);
  // Parts being removed don't count, so after a remove and an add in one frame the search finds
  // the new part. typeid compares the exact class; a derived component doesn't match.
  for (const auto& c : o.components())
    if (!c->removing() && typeid(*c) == typeid(*probe)) return c.get();
  return nullptr;
}

}  // namespace

Component& addPart(GameObject& o, std::string_view type) { return o.addComponent(make(type)); }

void removePart(GameObject& o, std::string_view type) {
  if (Component* c = first(o, type)) o.removeComponent(c);
}

bool hasPart(const GameObject& o, std::string_view type) { return first(o, type) != nullptr; }

}  // namespace derrick
