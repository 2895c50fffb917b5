/*
 * Tracks which component operation is running and turns mistakes in game code into reports that
 * name it. RunningOperation objects form a linked chain; a report copies the innermost entry into
 * an OperationSite, renders it as text and hands it to the one Faults collector. The collector
 * either keeps the report until it is taken or prints it once.
 */
#include "platform/faults.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/component.h"
#include "platform/game_object.h"

namespace derrick {

namespace {
// Head of the chain, null while no operation runs. It points at stack objects, so they must end in
// the reverse order of their making.
RunningOperation* innermost = nullptr;
}

RunningOperation::RunningOperation(const Component& component, std::string_view operation)
    : component_(component), operation_(operation), outer_(innermost) {
  innermost = this;
}

RunningOperation::~RunningOperation() { innermost = outer_; }

// Holds the object's id and the class's type record, not a pointer to the component, so the site
// can still be described once the component is gone.
OperationSite OperationSite::here() {
  if (!innermost) return {};
  const Component& c = innermost->component_;
  return {c.object().id(), &typeid(c), innermost->operation_};
}

OperationSite OperationSite::here(const SourceLocation& line) {
  OperationSite site = here();
  site.line = line;
  return site;
}

std::string_view sourceFileName(const char* file) {
  std::string_view name(file ? file : "");
#ifdef DERRICK_SOURCE_ROOT
  constexpr std::string_view root = DERRICK_SOURCE_ROOT "/";
  if (name.substr(0, root.size()) == root) name.remove_prefix(root.size());
#endif
  return name;
}

std::string OperationSite::describe() const {
  std::string out;
  if (!component) {
    out = "outside any operation";
  } else {
    out = componentTypeName(*component) + " on ";
    if (GameObject* o = resolve(object))
      out += "\"" + o->name() + "\"";
    else
      out += "an object that is gone";
    if (!operation.empty()) out += ", in " + std::string(operation);
  }
  return out;
}

std::string OperationSite::askedAt() const {
  if (line.line() == 0) return {};
  return std::string(sourceFileName(line.file_name())) + ":" + std::to_string(line.line());
}

std::string componentTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns malloc'ed memory, hence free as the deleter.
  std::unique_ptr<char, void (*)(void*)> readable(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && readable ? readable.get() : type.name();
  // The game's own classes read best without their namespaces.
  if (name.rfind("derrick::", 0) == 0) name = name.substr(name.rfind("::") + 2);
  return name;
}

void Faults::report(const OperationSite& site, std::string what) {
  Fault f{site.describe(), std::move(what)};
  if (std::string at = site.askedAt(); !at.empty()) f.what += "; asked at " + at;
  if (!tell_) {
    // A fault repeated every frame of a long run keeps only its first few.
    if (kept_.size() < kKeptAtMost) kept_.push_back(std::move(f));
    return;
  }
  std::string line = f.message();
  // The whole message is compared, so the same mistake asked for at another line counts as a new
  // one.
  if (std::find(told_.begin(), told_.end(), line) != told_.end()) return;
  told_.push_back(line);
  std::fprintf(stderr, "derrick: fault in game code: %s\n", line.c_str());
}

std::vector<Fault> Faults::take() {
  std::vector<Fault> out;
  out.swap(kept_);
  return out;
}

// With told_ emptied, a fault printed before is printed again; tell_ keeps its setting.
void Faults::clear() {
  kept_.clear();
  told_.clear();
}

Faults& faults() {
  static Faults all;
  return all;
}

void reportFault(std::string what) { faults().report(OperationSite::here(), std::move(what)); }

void reportFault(const SourceLocation& line, std::string what) {
  faults().report(OperationSite::here(line), std::move(what));
}

}  // namespace derrick
