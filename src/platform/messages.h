// Messages by name: every transition of a scene (tween completion, delayed call, button
// message) names an operation. Each class declares its operations once, in a table of
// name -> member function, with or without one int argument.
//
//   const MethodTable& methods() const override {
//     static const auto table = MethodTable::of<Sel>({{"tapSel", &Sel::tapSel},
//                                                      {"playLand", &Sel::playLand}});
//     return table;
//   }
//
// A message sent with an argument to an operation without a parameter runs it all the same.
//
// Game code runs through runGuarded: a missing scene object ends the operation quietly (the
// game's rule); any other exception is a fault of the game (platform/faults.h).
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/faults.h"
#include "platform/object_missing.h"

namespace derrick {

class Component;
class GameObject;

template <class T>
struct Op {
  Op(std::string_view n, void (T::*f)()) : name(n), plain(f) {}
  Op(std::string_view n, void (T::*f)(int)) : name(n), withInt(f) {}
  std::string_view name;
  void (T::*plain)() = nullptr;
  void (T::*withInt)(int) = nullptr;
};

class MethodTable {
 public:
  using Handler = std::function<void(Component&, std::optional<int>)>;

  template <class T>
  static MethodTable of(std::initializer_list<Op<T>> ops, const MethodTable* base = nullptr) {
    MethodTable table;
    if (base) table.entries_ = base->entries_;
    for (const Op<T>& op : ops) {
      Handler h;
      if (op.plain) {
        auto f = op.plain;
        h = [f](Component& c, std::optional<int>) { (static_cast<T&>(c).*f)(); };
      } else {
        auto f = op.withInt;
        h = [f](Component& c, std::optional<int> arg) { (static_cast<T&>(c).*f)(arg.value_or(0)); };
      }
      table.entries_.push_back({std::string(op.name), std::move(h), op.withInt != nullptr});
    }
    return table;
  }

  static const MethodTable& none();

  bool has(std::string_view name) const { return find(name) != nullptr; }
  // The table's own copy of the name (it lives as long as the table), or empty.
  std::string_view nameOf(std::string_view name) const;
  bool takesInt(std::string_view name) const;
  // Runs the operation on c; false when this table has no such name.
  bool call(Component& c, std::string_view name, std::optional<int> arg) const;
  std::vector<std::string> names() const;

 private:
  struct Entry {
    std::string name;
    Handler handler;
    bool withInt;
  };
  const Entry* find(std::string_view name) const;
  std::vector<Entry> entries_;
};

enum class SendResult { Done, NoSuchMethod, TargetGone };

// Game code sending a message by name: runs it on every component of the object that has
// it (components being removed are skipped). An object that is gone is quiet; an object
// none of whose components has the operation is a fault of the sender.
// The fault names the line that sent it.
SendResult sendMessage(GameObject* target, std::string_view name, std::optional<int> arg = {},
                       SourceLocation at = SourceLocation::current());
// The same delivery, leaving what a missing operation means to the caller.
SendResult deliverMessage(GameObject* target, std::string_view name, std::optional<int> arg = {});

// Runs an operation of one component inside its guard; false when it has no such operation
// or is being removed.
bool invokeOperation(Component& c, std::string_view name, std::optional<int> arg = {});

// The operations the object's components offer, for a fault's message: "a, b, c".
std::string offeredOperations(const GameObject& o);
// "no component of \"s10\" has the operation \"shwnxt\" (it offers ...)".
std::string noSuchOperation(const GameObject& target, std::string_view name);

// The guard around every entry into game code (start, update, pointer and trigger events,
// operations): `operation` names what runs, and must outlive the call's faults (a literal or
// a method table's name).
void reportEscapedException(const Component& c, std::string_view operation);
void traceMissing(std::string_view operation, const ObjectMissing& missing);
template <class Body>
void runGuarded(const Component& c, std::string_view operation, Body&& body) {
  RunningOperation here(c, operation);
  try {
    body();
  } catch (const ObjectMissing& missing) {
    traceMissing(operation, missing);
  } catch (...) {
    reportEscapedException(c, operation);
  }
}

}  // namespace derrick
