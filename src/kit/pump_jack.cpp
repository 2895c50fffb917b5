#include "kit/pump_jack.h"

#include "platform/component_registry.h"
#include "platform/layout_fields.h"

namespace derrick {

DERRICK_COMPONENT(PumpJack);

namespace {
constexpr float kWheelRate = 40;  // degrees a second for each unit of a wheel's speed

GameObject* descendant(const GameObject& o, std::string_view name) {
  for (const auto& c : o.children()) {
    if (c->name() == name) return c.get();
    if (GameObject* d = descendant(*c, name)) return d;
  }
  return nullptr;
}
}  // namespace

const MethodTable& PumpJack::methods() const {
  static const auto table =
      MethodTable::of<PumpJack>({{"digRod", &PumpJack::digRod}, {"backPos", &PumpJack::backPos}});
  return table;
}

void PumpJack::configure(FieldReader& f) {
  f.read("rodUp", rodUp);
  f.read("rodDown", rodDown);
}

GameObject& PumpJack::part(std::string_view name) const {
  if (GameObject* p = descendant(object(), name)) return *p;
  missing(object(), ("part \"" + std::string(name) + "\"").c_str());
}

// It works from the moment the scene is built, before any scene script starts: the three
// rocking members, and the rod's first stroke.
void PumpJack::awake() {
  rotateTo(part("2"), TweenArgs().z(-15).time(1).ease(Ease::linear).loop(Loop::pingPong));
  rotateTo(part("4"), TweenArgs().z(-23).time(1).ease(Ease::linear).loop(Loop::pingPong));
  rotateTo(part("3"), TweenArgs().z(17.4).local().time(1).ease(Ease::linear).loop(Loop::pingPong));
  digRod();
}

void PumpJack::update() {
  const float dt = frameTime();
  part("small wheel").rotate({0, 0, -kWheelRate * wheel1_speed * dt});
  part("6").rotate({0, 0, -kWheelRate * wheel2_speed * dt});
  part("7").rotate({0, 0, -kWheelRate * wheel3_speed * dt});
  part("wheel").rotate({0, 0, kWheelRate * wheel4_speed * dt});
}

// The rod strokes up and down for ever.
void PumpJack::digRod() {
  moveTo(part("pipe 1"),
         thenHere("backPos").x(rodUp.x).y(rodUp.y).local().time(1).ease(Ease::linear));
}

void PumpJack::backPos() {
  moveTo(part("pipe 1"),
         thenHere("digRod").x(rodDown.x).y(rodDown.y).local().time(1).ease(Ease::linear));
}

}  // namespace derrick
