#include "platform/debug_log.h"

#include <cstdio>
#include <string>

namespace derrick {

void DebugLog::write(std::string_view text) {
  std::string line(text);
  if (echo) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
  }
  for (auto& [id, l] : listeners_) l(line);
}

}  // namespace derrick
