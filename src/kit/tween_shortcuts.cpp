/*
 * Turns flat argument lists into tween requests or immediate changes on an object found by name.
 * Each tween wrapper gets the delay, ease and completion call from one shared helper, adds its
 * target values, pace and, where needed, local space or a loop, and hands the result to rotateTo,
 * moveTo or scaleTo. The remaining methods skip the tween and set the value at once. The class
 * keeps no state of its own, so the calls need no particular order among themselves.
 */
#include "kit/tween_shortcuts.h"

#include "platform/component_registry.h"

namespace derrick {

DERRICK_COMPONENT(TweenShortcuts);

// Builds the part that the nine tween wrappers share; each one chains its own settings onto the
// returned value. The easing code is cast without a check here. A null obj is never dereferenced:
// it selects the form of then() that names no receiver.
TweenArgs TweenShortcuts::common(float delay, int easing, std::string_view complete,
                                 const GameObject* obj) {
  TweenArgs a;
  a.delay(delay).ease(static_cast<Ease>(easing));
  if (obj)
    a.then(complete, *obj);
  else
    a.then(complete);
  return a;
}

// Only z is given a target, and time fixes how long the turn takes. Passing at on keeps the
// caller's line, since the default argument is evaluated where the wrapper is called.
void TweenShortcuts::Rotations(std::string_view name, float RotationZ, float time, float delay,
                               int EasingEffect, std::string_view CompleteFunc,
                               const GameObject* Obj, SourceLocation at) {
  rotateTo(name, common(delay, EasingEffect, CompleteFunc, Obj).z(RotationZ).time(time), at);
}

// Here speed sets the pace instead of a duration, so a larger angle takes longer.
void TweenShortcuts::RotationsSpeed(std::string_view name, float RotationZ, float speed,
                                    float delay, int EasingEffect, std::string_view CompleteFunc,
                                    const GameObject* Obj, SourceLocation at) {
  rotateTo(name, common(delay, EasingEffect, CompleteFunc, Obj).z(RotationZ).speed(speed).local(),
           at);
}

// The loop code is a plain integer cast to Loop, separate from the easing code just before it;
// both are ints, so swapping them still compiles.
void TweenShortcuts::RotationsLoop(std::string_view name, float RotationZ, float speed, float delay,
                                   int EasingEffect, int loopEffect, std::string_view CompleteFunc,
                                   const GameObject* Obj, SourceLocation at) {
  rotateTo(name,
           common(delay, EasingEffect, CompleteFunc, Obj)
               .z(RotationZ)
               .speed(speed)
               .local()
               .loop(static_cast<Loop>(loopEffect)),
           at);
}

// PosX and PosY are coordinates to arrive at, not offsets, and no z target is set.
void TweenShortcuts::Moves(std::string_view name, float PosX, float PosY, float time, float delay,
                           int EasingEffect, std::string_view CompleteFunc, const GameObject* Obj,
                           SourceLocation at) {
  moveTo(name, common(delay, EasingEffect, CompleteFunc, Obj).x(PosX).y(PosY).time(time).local(),
         at);
}

void TweenShortcuts::MovesSpeed(std::string_view name, float PosX, float PosY, float speed,
                                float delay, int EasingEffect, std::string_view CompleteFunc,
                                const GameObject* Obj, SourceLocation at) {
  moveTo(name, common(delay, EasingEffect, CompleteFunc, Obj).x(PosX).y(PosY).speed(speed), at);
}

void TweenShortcuts::MovesLoop(std::string_view name, float PosX, float PosY, float time,
                               float delay, int EasingEffect, int loopEffect,
                               std::string_view CompleteFunc, const GameObject* Obj,
                               SourceLocation at) {
  moveTo(name,
         common(delay, EasingEffect, CompleteFunc, Obj)
             .x(PosX)
             .y(PosY)
             .time(time)
             .loop(static_cast<Loop>(loopEffect)),
         at);
}

// Despite their names, PosX and PosY are the target x and y scale factors here.
void TweenShortcuts::Scales(std::string_view name, float PosX, float PosY, float time, float delay,
                            int EasingEffect, std::string_view CompleteFunc, const GameObject* Obj,
                            SourceLocation at) {
  scaleTo(name, common(delay, EasingEffect, CompleteFunc, Obj).x(PosX).y(PosY).time(time), at);
}

void TweenShortcuts::ScalesSpeed(std::string_view name, float PosX, float PosY, float speed,
                                 float delay, int EasingEffect, std::string_view CompleteFunc,
                                 const GameObject* Obj, SourceLocation at) {
  scaleTo(name, common(delay, EasingEffect, CompleteFunc, Obj).x(PosX).y(PosY).speed(speed), at);
}

void TweenShortcuts::ScalesLoop(std::string_view name, float PosX, float PosY, float time,
                                float delay, int EasingEffect, int loopEffect,
                                std::string_view CompleteFunc, const GameObject* Obj,
                                SourceLocation at) {
  scaleTo(name,
          common(delay, EasingEffect, CompleteFunc, Obj)
              .x(PosX)
              .y(PosY)
              .time(time)
              .loop(static_cast<Loop>(loopEffect)),
          at);
}

// These angles are relative to the parent: under a parent turned 30 degrees about z, a ZRot of 90
// faces 120 in the world.
void TweenShortcuts::LocalRotation(std::string_view Name, float XRot, float YRot, float ZRot) {
  find(Name).setLocalEulerAngles({XRot, YRot, ZRot});
}

void TweenShortcuts::EulerAngleRotation(std::string_view Name, float XRot, float YRot, float ZRot) {
  find(Name).setEulerAngles({XRot, YRot, ZRot});
}

// Writes z as 0 along with x and y, so a local depth set earlier is lost.
void TweenShortcuts::LocalPosition(std::string_view Name, float XPos, float YPos) {
  find(Name).setLocalPosition({XPos, YPos, 0});
}

void TweenShortcuts::LocalScale(std::string_view Name, float XScale, float YScale) {
  find(Name).setLocalScale({XScale, YScale, 0});
}

void TweenShortcuts::ChangeSprite(std::string_view Name, std::string_view ChangeName) {
  spriteOf(find(Name)).setFrame(ChangeName);
}

// Sets the whole colour, not just its opacity: red, green and blue go to 1, which replaces an
// earlier tint.
void TweenShortcuts::Clr(std::string_view Name, float Oppacity) {
  setColor(Name, {1, 1, 1, Oppacity});
}

// Brings each channel to the 0 to 1 range that setColor gets from Clr as well: 51 becomes 0.2 and
// 255 becomes 1. The parameters are floats, so the division keeps its fraction.
void TweenShortcuts::ClrIngredients(std::string_view Name, float Clr1, float Clr2, float Clr3,
                                    float Oppacity) {
  setColor(Name, {Clr1 / 255, Clr2 / 255, Clr3 / 255, Oppacity / 255});
}

void TweenShortcuts::SortingOrders(std::string_view Name, int OrderLayer) {
  setSortingOrder(Name, OrderLayer);
}

}  // namespace derrick
