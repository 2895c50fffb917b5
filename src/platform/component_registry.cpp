/*
 * Keeps the factories that build components by type name, and ends the program when a name is
 * registered twice.
 */
#include "platform/component_registry.h"

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "platform/component.h"

namespace derrick {

void ComponentRegistry::add(const std::string& type, Factory make) {
  if (!factories_.emplace(type, make).second)
    throw std::logic_error("the component type \"" + type +
                           "\" is registered twice: two types would answer to that name in "
                           "the layouts");
}

std::unique_ptr<Component> ComponentRegistry::make(const std::string& type) const {
  auto it = factories_.find(type);
  // An unknown name gives null, which the caller must check for.
  if (it == factories_.end()) return nullptr;
  return it->second();
}

ComponentRegistry& componentTypes() {
  // Built on first use, because registrations run during static initialization, whose order across
  // source files is not fixed.
  static ComponentRegistry types;
  return types;
}

bool registerComponentType(const char* type, ComponentRegistry::Factory make) {
  try {
    componentTypes().add(type, make);
  } catch (const std::logic_error& e) {
    // Caught here because an exception leaving a static initializer would terminate the program
    // with no assurance that the message is shown.
    std::fprintf(stderr, "derrick: %s\n", e.what());
    std::abort();
  }
  return true;
}

}  // namespace derrick
