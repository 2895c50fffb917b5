// Where in the game's source a request was written (a completion, a delayed call, a message
// by name), so that a fault in it names that line at once. Taken as a default argument, the
// caller's file and line come by themselves:
//
//   void callLater(std::string_view method, double delay,
//                  SourceLocation where = SourceLocation::current());
#pragma once

#if __has_include(<source_location>)
#include <source_location>
#endif

namespace derrick {

// (The header's feature macro, not the header: clang 14 with libstdc++ 12, the fuzzing's
// build, has the header without std::source_location.)
#if defined(__cpp_lib_source_location)
using SourceLocation = std::source_location;
#else
// The browser build's standard library predates std::source_location (and so does the
// fuzzing's clang): the same two facts from the compiler's builtins, which also take the
// caller's place as default arguments.
class SourceLocation {
 public:
  static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                          unsigned line = __builtin_LINE()) noexcept {
    SourceLocation at;
    at.file_ = file;
    at.line_ = line;
    return at;
  }
  constexpr const char* file_name() const noexcept { return file_; }
  constexpr unsigned line() const noexcept { return line_; }

 private:
  const char* file_ = "";
  unsigned line_ = 0;
};
#endif

}  // namespace derrick
