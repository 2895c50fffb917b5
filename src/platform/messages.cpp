#include "platform/messages.h"

#include <cstdio>
#include <cstdlib>

#include "platform/component.h"
#include "platform/game_object.h"
#include "platform/object_missing.h"

namespace derrick {

const MethodTable& MethodTable::none() {
  static const MethodTable empty;
  return empty;
}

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

static bool tracing() {
  static const bool on = std::getenv("DERRICK_TRACE") != nullptr;
  return on;
}

void reportMissing(std::string_view what, const ObjectMissing& missing) {
  if (tracing())
    std::fprintf(stderr, "trace: %.*s ended: %s\n", static_cast<int>(what.size()), what.data(),
                 missing.what());
}

void reportFault(std::string_view what, const std::exception& e) {
  // A fault in game code must not take the game down; it is reported loudly.
  std::fprintf(stderr, "error: %.*s failed: %s\n", static_cast<int>(what.size()), what.data(),
               e.what());
}

bool invokeOperation(Component& c, std::string_view name, std::optional<int> arg) {
  if (c.removing()) return false;
  const MethodTable& table = c.methods();
  if (!table.has(name)) return false;
  runGuarded(name, [&] { table.call(c, name, arg); });
  return true;
}

SendResult sendMessage(GameObject* target, std::string_view name, std::optional<int> arg) {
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
  for (size_t i = 0; i < n; ++i)
    if (Component* c = (n > kFew ? many[i] : few[i]).get()) any |= invokeOperation(*c, name, arg);
  if (!any && tracing())
    std::fprintf(stderr, "trace: no component of \"%s\" has the operation %.*s\n",
                 target->name().c_str(), static_cast<int>(name.size()), name.data());
  return any ? SendResult::Done : SendResult::NoSuchMethod;
}

}  // namespace derrick
