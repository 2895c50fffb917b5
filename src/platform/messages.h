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
#pragma once

#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// Sends name to every component of the object that has it (components being removed are
// skipped). A missing scene object met inside an operation ends that operation only.
SendResult sendMessage(GameObject* target, std::string_view name, std::optional<int> arg = {});

// Runs an operation of one component, ending it quietly when it meets a missing object.
bool invokeOperation(Component& c, std::string_view name, std::optional<int> arg = {});

// Runs any piece of game code (start, update, a handler) with the same failure rule. A
// template, so running a handler allocates nothing.
void reportMissing(std::string_view what, const ObjectMissing& missing);
void reportFault(std::string_view what, const std::exception& fault);
template <class Body>
void runGuarded(std::string_view what, Body&& body) {
  try {
    body();
  } catch (const ObjectMissing& missing) {
    reportMissing(what, missing);
  } catch (const std::exception& e) {
    reportFault(what, e);
  }
}

}  // namespace derrick
