// Component types by name: a name registered twice is refused, so that no layout could build
// one type where it asked for another.
#include "platform/component_registry.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/component.h"

namespace derrick {
namespace {

struct Valve : Component {};
struct Pump : Component {};

TEST(ComponentRegistry, RefusesANameRegisteredTwiceAndKeepsTheFirst) {
  ComponentRegistry types;
  types.add<Valve>("Valve");
  try {
    types.add<Pump>("Valve");
    ADD_FAILURE() << "the second registration was taken";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("the component type \"Valve\" is registered twice"),
              std::string::npos)
        << e.what();
  }
  EXPECT_NE(dynamic_cast<Valve*>(types.make("Valve").get()), nullptr);
  EXPECT_EQ(types.make("Pump"), nullptr);
}

TEST(ComponentRegistryDeathTest, ATypeRegisteredTwiceStopsTheGameNamingIt) {
  auto pump = [] { return std::unique_ptr<Component>(std::make_unique<Pump>()); };
  EXPECT_DEATH_IF_SUPPORTED(registerComponentType("SpriteButton", pump),
                            "the component type \"SpriteButton\" is registered twice");
}

}  // namespace
}  // namespace derrick
