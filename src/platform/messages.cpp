/*
 * Turns an operation's name into calls on a scene object's components. deliverMessage tries each
 * component through invokeOperation, which looks the name up in that component's MethodTable and
 * runs the handler inside runGuarded. An exception from a handler stops there, as an optional
 * trace line for ObjectMissing or a reported fault otherwise, so the remaining components still
 * get the message. For an unknown name deliverMessage just returns NoSuchMethod, while sendMessage
 * also reports a fault.
 */
#include "platform/messages.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/object_missing.h"

namespace derrick {

const MethodTable& MethodTable::none() {
  static const MethodTable empty;
  return empty;
}

// The first entry of a name wins, and MethodTable::of puts a base table's entries ahead of the
// class's own.
const MethodTable::Entry* MethodTable::find(std::string_view name) const {
  for (const Entry& e : entries_)
    if (e.name == name) return &e;
  return nullptr;
}

bool MethodTable::takesInt(std::string_view name) const {
  const Entry* e = find(name);
  return e && e->withInt;
}

bool MethodTable::call(Component& c, std::string_view name, std::optional<int> arg) const {
  const Entry* e = find(name);
  if (!e) return false;
  e->handler(c, arg);
  return true;
}

std::vector<std::string> MethodTable::names() const {
  std::vector<std::string> out;
  for (const Entry& e : entries_) out.push_back(e.name);
  return out;
}

// The environment is read once, on the first call, so setting the variable later changes nothing.
static bool tracing() {
  static const bool on = std::getenv("DERRICK_TRACE") != nullptr;
  return on;
}

std::string_view MethodTable::nameOf(std::string_view name) const {
  const Entry* e = find(name);
  return e ? std::string_view(e->name) : std::string_view();
}

void traceMissing(std::string_view operation, const ObjectMissing& missing) {
  if (tracing())
    std::fprintf(stderr, "trace: %.*s ended: %s\n", static_cast<int>(operation.size()),
                 operation.data(), missing.what());
}

void reportEscapedException(const Component&, std::string_view) {
  try {
    // Rethrows the exception being handled to learn its type, so this must be called from inside a
    // catch block; elsewhere a bare throw ends the program.
    throw;
  } catch (const std::exception& e) {
    reportFault("threw " + componentTypeName(typeid(e)) + ": " + e.what());
  } catch (...) {
    reportFault("threw something that is not a std::exception");
  }
}

std::string offeredOperations(const GameObject& o) {
  std::vector<std::string> names;
  for (const auto& c : o.components())
    for (const auto& n : c->methods().names())
      if (std::find(names.begin(), names.end(), n) == names.end()) names.push_back(n);
  std::string out;
  for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
  return out;
}

bool invokeOperation(Component& c, std::string_view name, std::optional<int> arg) {
  if (c.removing()) return false;
  const MethodTable& table = c.methods();
  // The table's copy of the name is used from here on, because the caller's view may point into
  // text that the handler changes or frees.
  std::string_view stable = table.nameOf(name);
  if (stable.empty()) return false;
  runGuarded(c, stable, [&] { table.call(c, stable, arg); });
  // True means the operation was found and run, even if the guard caught an exception from it.
  return true;
}

SendResult deliverMessage(GameObject* target, std::string_view name, std::optional<int> arg) {
  if (!target || target->destroying()) return SendResult::TargetGone;
  if (name.empty()) return SendResult::Done;
  bool any = false;
  // Handlers may add components to the target; only those present now receive the message.
  // (Held on the stack for the usual handful, so a message allocates nothing.)
  constexpr size_t kFew = 16;
  ComponentRef few[kFew];
  std::vector<ComponentRef> many;
  const size_t n = target->components().size();
  if (n > kFew) many.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    ComponentRef r = target->components()[i]->ref();
    if (n > kFew)
      many.push_back(r);
    else
      few[i] = r;
  }
  // Each reference is resolved just before its turn, so a component that an earlier handler
  // destroyed is skipped.
  for (size_t i = 0; i < n; ++i)
    if (Component* c = (n > kFew ? many[i] : few[i]).get()) any |= invokeOperation(*c, name, arg);
  return any ? SendResult::Done : SendResult::NoSuchMethod;
}

std::string noSuchOperation(const GameObject& target, std::string_view name) {
  std::string offered = offeredOperations(target);
  return "no component of \"" + target.name() + "\" has the operation \"" + std::string(name) +
         "\"" + (offered.empty() ? "" : " (it offers " + offered + ")");
}

SendResult sendMessage(GameObject* target, std::string_view name, std::optional<int> arg,
                       SourceLocation at) {
  SendResult r = deliverMessage(target, name, arg);
  // NoSuchMethod implies a non-null target on which no handler ran, so target can still be read
  // here.
  if (r == SendResult::NoSuchMethod)
    reportFault(at, "sent \"" + std::string(name) + "\" to \"" + target->name() + "\", but " +
                        noSuchOperation(*target, name));
  return r;
}

}  // namespace derrick
