// The game's debug log: fixed texts written by the scene scripts. It goes to standard
// output (one line per call, exactly the text) and to every listener (the play-script runner
// counts lines).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace derrick {

void debugLog(std::string_view text);

class DebugLog {
 public:
  using Listener = std::function<void(const std::string&)>;
  void write(std::string_view text);
  void listen(Listener l) { listeners_.push_back(std::move(l)); }
  bool echo = true;  // to standard output

 private:
  std::vector<Listener> listeners_;
};

DebugLog& debugLogger();

}  // namespace derrick
