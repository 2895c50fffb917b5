// Fixed-argument tween wrappers: one call issues one tween step or one direct change on an
// object looked up by name. Moves is local and MovesSpeed / MovesLoop are world; Rotations is
// world and RotationsSpeed / RotationsLoop are local; scales always work on the local scale.
// A null Obj sends the completion call to the animated object; an empty CompleteFunc sends
// nothing. Ease and loop codes are checked as the step is asked for, and so is CompleteFunc:
// a fault names the line that called the wrapper.
//
//   shortcuts.Moves("crane", -2.5f, 1.2f, 1.0f, 0, 21, "craneDown", &object());
#pragma once

#include <string>
#include <string_view>

#include "kit/script.h"

namespace derrick {

class TweenShortcuts : public Script {
 public:
  void Rotations(std::string_view name, float RotationZ, float time, float delay, int EasingEffect,
                 std::string_view CompleteFunc, const GameObject* Obj,
                 SourceLocation at = SourceLocation::current());
  void RotationsSpeed(std::string_view name, float RotationZ, float speed, float delay,
                      int EasingEffect, std::string_view CompleteFunc, const GameObject* Obj,
                      SourceLocation at = SourceLocation::current());
  void RotationsLoop(std::string_view name, float RotationZ, float speed, float delay,
                     int EasingEffect, int loopEffect, std::string_view CompleteFunc,
                     const GameObject* Obj, SourceLocation at = SourceLocation::current());
  void Moves(std::string_view name, float PosX, float PosY, float time, float delay,
             int EasingEffect, std::string_view CompleteFunc, const GameObject* Obj,
             SourceLocation at = SourceLocation::current());
  void MovesSpeed(std::string_view name, float PosX, float PosY, float speed, float delay,
                  int EasingEffect, std::string_view CompleteFunc, const GameObject* Obj,
                  SourceLocation at = SourceLocation::current());
  void MovesLoop(std::string_view name, float PosX, float PosY, float time, float delay,
                 int EasingEffect, int loopEffect, std::string_view CompleteFunc,
                 const GameObject* Obj, SourceLocation at = SourceLocation::current());
  void Scales(std::string_view name, float PosX, float PosY, float time, float delay,
              int EasingEffect, std::string_view CompleteFunc, const GameObject* Obj,
              SourceLocation at = SourceLocation::current());
  void ScalesSpeed(std::string_view name, float PosX, float PosY, float speed, float delay,
                   int EasingEffect, std::string_view CompleteFunc, const GameObject* Obj,
                   SourceLocation at = SourceLocation::current());
  void ScalesLoop(std::string_view name, float PosX, float PosY, float time, float delay,
                  int EasingEffect, int loopEffect, std::string_view CompleteFunc,
                  const GameObject* Obj, SourceLocation at = SourceLocation::current());

  void LocalRotation(std::string_view Name, float XRot, float YRot, float ZRot);
  void EulerAngleRotation(std::string_view Name, float XRot, float YRot, float ZRot);
  void LocalPosition(std::string_view Name, float XPos, float YPos);
  void LocalScale(std::string_view Name, float XScale, float YScale);
  void ChangeSprite(std::string_view Name, std::string_view ChangeName);
  // Opacity on a 0 to 1 scale.
  void Clr(std::string_view Name, float Oppacity);
  // All four channels on a 0 to 255 scale, unlike Clr.
  void ClrIngredients(std::string_view Name, float Clr1, float Clr2, float Clr3, float Oppacity);
  void SortingOrders(std::string_view Name, int OrderLayer);

 private:
  static TweenArgs common(float delay, int easing, std::string_view complete,
                          const GameObject* obj);
};

}  // namespace derrick
