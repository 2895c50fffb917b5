/*
 * Points a tween's completion call at a chosen object, stored by id.
 */
#include "platform/tween_request.h"

#include "platform/game_object.h"

namespace derrick {

TweenArgs& TweenArgs::then(std::string_view method, const GameObject& target) {
  then(method);
  // Must come after then(method), which resets the receiver.
  r_.completion.receiver = target.id();
  return *this;
}

}  // namespace derrick
