#include "platform/debug_log.h"

#include <cstdio>
#include <string>

namespace derrick {

void DebugLog::write(std::string_view text) {
  if (echo) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
  }
  if (listeners_.empty()) return;  // a line a frame costs no allocation then
  const std::string line(text);
  for (auto& [id, l] : listeners_) l(line);
}

}  // namespace derrick
