#include "kit/drag_base.h"

#include "platform/engine.h"
#include "platform/layout_fields.h"
#include "platform/services.h"

namespace derrick {

void DragBase::configure(FieldReader& f) {
  f.read("screenPoint", screenPoint);
  f.read("offset", offset);
}

Vec3 DragBase::pointerWorld() const {
  return camera().screenToWorld(engine().input().primaryPosition(), engine().screenSize,
                                screenPoint.z);
}

void DragBase::notify(const Callbacks& listeners) {
  for (const auto& f : listeners)
    if (f) f();
}

void DragBase::onPointerDown() {
  held_ = true;
  offset = object().position() - pointerWorld();
  pressActions();
  notify(ActionDownEvent);
}

// The follow is unconditional: whatever the member thinks of the object, it moves. A
// finger that went down before the component came (still on the object from the last
// step) is not its press: the object stays where the scene put it until a new touch.
void DragBase::onPointerDrag() {
  if (!held_) return;
  Vec3 p = pointerWorld() + offset;
  object().setPosition({p.x, p.y, holdDepth()});
  dragActions();
  notify(ActionMoveEvent);
}

void DragBase::onPointerUp() {
  if (!held_) return;
  held_ = false;
  releaseActions();
  notify(ActionUpEvent);
}

bool DragBase::within(std::string_view part, std::string_view outline, float tolerance) {
  return find(outline).position().x - tolerance < find(part).position().x &&
         find(part).position().x < find(outline).position().x + tolerance &&
         find(outline).position().y - tolerance < find(part).position().y &&
         find(part).position().y < find(outline).position().y + tolerance;
}

void PutBackDrag::start() {
  pos = object().position();
  sort_ord = startingOrder();
}

void PutBackDrag::releaseActions() {
  app().cursorVisible = true;
  letGo();
}

void PutBackDrag::lift(int order) {
  pauseTweens(object());
  setSortingOrder(object(), order);
}

void PutBackDrag::putBack(std::string_view marker) {
  resumeTweens(object());
  setSortingOrder(object(), sort_ord);
  object().setPosition(pos);
  hideMarker(marker);
}

GameObject* PutBackDrag::fitOnto(std::string_view part, std::string_view outline, float tolerance,
                                 std::string_view group) {
  if (!within(part, outline, tolerance)) return nullptr;
  GameObject& fitted = find(part);
  GameObject& shape = find(outline);
  object().removeComponent(this);
  fitted.remove<BoxCollider>();
  shape.setParent(&find(group));
  setColor(fitted, {1, 1, 1, 0});
  setColor(shape, {1, 1, 1, 1});
  randomHitSound();
  return &shape;
}

}  // namespace derrick
