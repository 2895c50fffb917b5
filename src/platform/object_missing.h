// The game's failure rule: an action that needs a scene object that is missing or inactive
// ends the operation it belongs to, and what was done before stays done. Lookups throw
// ObjectMissing; every entry into game code (start, update, message, handler, sequence)
// catches it and carries on with the next event.
#pragma once

#include <exception>
#include <string>

namespace derrick {

class ObjectMissing : public std::exception {
 public:
  explicit ObjectMissing(std::string what) : what_(std::move(what)) {}
  const char* what() const noexcept override { return what_.c_str(); }

 private:
  std::string what_;
};

}  // namespace derrick
