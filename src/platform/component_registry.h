// Every component type a layout may name, built by its name. Each type registers itself
// where it is defined, once:
//
//   DERRICK_COMPONENT(SpriteButton);
//
// A name registered twice is refused: two types would answer to one name in the layouts,
// so the game stops before it starts and says which name it is.
#pragma once

#include <map>
#include <memory>
#include <string>

namespace derrick {

class Component;

class ComponentRegistry {
 public:
  using Factory = std::unique_ptr<Component> (*)();
  template <class T>
  void add(const std::string& type) {
    add(type, [] { return std::unique_ptr<Component>(std::make_unique<T>()); });
  }
  // Throws std::logic_error when the name is registered already.
  void add(const std::string& type, Factory make);
  std::unique_ptr<Component> make(const std::string& type) const;
  bool has(const std::string& type) const { return factories_.count(type) != 0; }

 private:
  std::map<std::string, Factory> factories_;
};

ComponentRegistry& componentTypes();

// The registration the macro makes: a name registered twice ends the program at its start,
// saying so on standard error.
bool registerComponentType(const char* type, ComponentRegistry::Factory make);

#define DERRICK_COMPONENT(Type)                                                                   \
  [[maybe_unused]] static const bool derrickRegistered_##Type = ::derrick::registerComponentType( \
      #Type, [] { return std::unique_ptr<::derrick::Component>(std::make_unique<Type>()); })

}  // namespace derrick
