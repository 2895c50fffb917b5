// Faults in game code are never silent. A fault is a mistake of the game's own code, not a
// state of the scene: an exception escaping a component's operation, a message by name
// (completion call, delayed call, message sent from code) to an operation its target does
// not have, a tween request with an unknown key or a bad value. Each is reported naming
// the object, the component's class and the operation that was running.
//
// A missing or inactive object is not a fault (the game's rule ends the operation quietly),
// nor is a message to an object that no longer exists: both are normal in play.
//
// Headless runs and tests keep the faults until someone takes them: the play-script runner
// fails on the first one, naming its line. The window tells each distinct fault once on
// standard error and the game goes on.
//
//   RunningOperation here(component, "stopShip");   // game code runs inside one of these
//   reportFault("a move tween of \"ship\" has the unknown key \"tme\"");
#pragma once

#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/object_id.h"
#include "platform/source_location.h"

namespace derrick {

class Component;

// Where game code was when it did or asked for something: the component (by object and
// class), the operation's name and, for a request, the line that wrote it. The name must
// outlive the site: a literal or a name from a method table.
struct OperationSite {
  ObjectId object;
  const std::type_info* component = nullptr;
  std::string_view operation;
  SourceLocation line{};  // line 0: not known

  // The operation running now, or an empty site outside game code; with the line of the
  // request it makes.
  static OperationSite here();
  static OperationSite here(const SourceLocation& line);
  // "s10 on \"s10\", in stopShip", or "outside any operation".
  std::string describe() const;
  // "scenes/sea/ship/s10.cpp:88", or empty when the line is not known. A fault with a line
  // ends "; asked at" it.
  std::string askedAt() const;
};

// Game code entered through the frame loop runs inside one of these (on the stack; they
// nest when one operation calls another).
class RunningOperation {
 public:
  RunningOperation(const Component& component, std::string_view operation);
  ~RunningOperation();
  RunningOperation(const RunningOperation&) = delete;
  RunningOperation& operator=(const RunningOperation&) = delete;

 private:
  friend struct OperationSite;
  const Component& component_;
  std::string_view operation_;
  RunningOperation* outer_;
};

struct Fault {
  std::string where;  // object, component, operation
  std::string what;
  std::string message() const { return where + ": " + what; }
};

class Faults {
 public:
  // The window tells each distinct fault once on standard error; otherwise they are kept.
  void tellOnStandardError(bool on) { tell_ = on; }
  void report(const OperationSite& site, std::string what);
  bool any() const { return !kept_.empty(); }
  const std::vector<Fault>& kept() const { return kept_; }
  std::vector<Fault> take();
  void clear();

 private:
  static constexpr size_t kKeptAtMost = 64;
  bool tell_ = false;
  std::vector<Fault> kept_;
  std::vector<std::string> told_;
};

// The faults of this process (a fresh Engine clears them).
Faults& faults();

// A fault at the operation running now (and the line of the request, when one is given).
void reportFault(std::string what);
void reportFault(const SourceLocation& line, std::string what);

// A file of the game's source as its developers name it: from the top of the tree.
std::string_view sourceFileName(const char* file);

// The class name of a component as a developer reads it ("s10", "SpriteButton").
std::string componentTypeName(const std::type_info& type);

}  // namespace derrick
